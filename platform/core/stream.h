#pragma once
// Typed object streams: a sticky status, little-endian primitives, a table of
// registered types, Get and Put. Objects are written as a 16-bit type word
// followed by their fields in declared order, with no alignment. Type word 0
// means "no object".

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/file.h"

class TStream;

// Stream status values. The first error sticks: after it the stream reads only
// zero bytes and writes nothing.
enum StreamStatus : int {
    stOk = 0,
    stError = -1,      // the system refused a read, write or positioning
    stInitError = -2,  // the file could not be opened or created
    stReadError = -3,  // the file ended before all bytes of a read were there
    stWriteError = -4, // fewer bytes written than given (disk full)
    stGetError = -5,   // an unknown type word was read
    stPutError = -6    // Put was given an object of an unknown type
};

// An object that can be written to and built from a stream.
class TStreamable {
  public:
    virtual ~TStreamable() = default;
    virtual std::uint16_t StreamType() const = 0;
    virtual void Store(TStream& s) const = 0;
};

// Builds an object of one type from the stream (its Load constructor), or gives
// nullptr when the body could not be read sensibly (the builder then sets an
// error status on the stream).
using StreamBuilder = std::unique_ptr<TStreamable> (*)(TStream& s);

// The table of registered stream types, shared by every stream.
void RegisterStreamType(std::uint16_t type, StreamBuilder builder);
bool StreamTypeRegistered(std::uint16_t type);

class TStream {
  public:
    virtual ~TStream() = default;

    int Status() const { return status_; }
    // The errno of the system call behind the status, 0 when none failed (the
    // bytes themselves were wrong, or all is well).
    int SystemError() const { return systemError_; }
    // Records an error, with the errno behind it when a system call failed; only
    // the first one sticks.
    void Error(int status, int systemError = 0);
    void Reset() {
        status_ = stOk;
        systemError_ = 0;
    }

    // Raw bytes. After an error Read fills with zero bytes and Write does nothing.
    void Read(void* buffer, std::size_t size);
    void Write(const void* buffer, std::size_t size);

    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::int16_t ReadI16();
    std::int32_t ReadI32();
    void WriteU8(std::uint8_t v);
    void WriteU16(std::uint16_t v);
    void WriteI16(std::int16_t v);
    void WriteI32(std::int32_t v);

    // Reads a type word and builds the object; nullptr for type 0, an unknown
    // type (status stGetError) or after any error.
    std::unique_ptr<TStreamable> Get();
    // Writes the object's type word and body; type word 0 for nullptr; an
    // unregistered type sets stPutError and writes nothing.
    void Put(const TStreamable* object);

  protected:
    // Transfer primitives of the concrete stream; they set the status themselves.
    virtual void DoRead(void* buffer, std::size_t size) = 0;
    virtual void DoWrite(const void* buffer, std::size_t size) = 0;

  private:
    int status_ = stOk;
    int systemError_ = 0;
};

// A stream over a file with a 1024-byte buffer. Writes go to the buffer, which is
// written out when full and by Flush/Close.
class TBufStream : public TStream {
  public:
    enum class Mode { Read, ReadWrite, Create };
    static constexpr std::size_t kBufferSize = 1024;

    TBufStream(const std::string& path, Mode mode); // stInitError when it cannot open
    explicit TBufStream(File file);                 // over a file already open
    ~TBufStream() override;                         // closes (flushing)
    void Flush();                                   // writes out the buffer
    bool Sync();  // Flush, then fsync; false on failure (the status tells why)
    void Close(); // Flush and close

  protected:
    void DoRead(void* buffer, std::size_t size) override;
    void DoWrite(const void* buffer, std::size_t size) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A stream over bytes in memory (tests, fuzzing, benchmarks).
class TMemStream : public TStream {
  public:
    TMemStream() = default;
    explicit TMemStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  protected:
    void DoRead(void* buffer, std::size_t size) override;
    void DoWrite(const void* buffer, std::size_t size) override;

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};
