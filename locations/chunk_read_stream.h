#pragma once
// Reading a file in large chunks, with the next bytes lent in place: a database of
// thousands of records then costs a few dozen system calls, no buffer the size of
// the file, and no copy per record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "platform/core/file.h"
#include "platform/core/stream.h"

// A stream that can hand out its next bytes where they lie.
class TLendingStream : public TStream {
  public:
    // The next `size` bytes, consumed, when they lie in one piece in the stream's
    // buffer and the status is 0; nullptr otherwise, and nothing is consumed (Read
    // them then). Valid until the next operation on the stream.
    virtual const std::uint8_t* Lend(std::size_t size) = 0;
};

// The digest that TChunkReadStream::DigestToEnd gives for a file of exactly these
// bytes: what a writer knows of the file it is about to write.
std::uint64_t DigestOfBytes(const std::uint8_t* data, std::size_t size);

class TChunkReadStream : public TLendingStream {
  public:
    static constexpr std::size_t kChunkSize = 64 * 1024;
    // Whether the bytes read are digested: only a reader that may later replace
    // the file needs to know them again.
    enum class Digest { Kept, Skipped };

    // Opens for reading only; status stInitError when it cannot (SystemError
    // EFBIG when the file holds more than `maxSize` bytes).
    explicit TChunkReadStream(const std::string& path, std::size_t maxSize = SIZE_MAX,
                              Digest digest = Digest::Kept);

    const std::uint8_t* Lend(std::size_t size) override;

    // Reads what is left of the file and gives a digest of all its bytes and
    // their number, the same for the same bytes (whatever was read before); false
    // when the file could not be read to its end. With Digest::Skipped the digest
    // given is 0.
    bool DigestToEnd(std::uint64_t* digest, std::uint64_t* size);

  protected:
    void DoRead(void* buffer, std::size_t size) override;
    void DoWrite(const void* buffer, std::size_t size) override; // refused: stError

  private:
    // The system copies from its page cache several times faster into a buffer at
    // the same place within a page as the file data.
    static constexpr std::align_val_t kPageAlign{4096};
    struct AlignedDelete {
        void operator()(std::uint8_t* p) const { ::operator delete(p, kPageAlign); }
    };

    long Refill(); // the next chunk into the buffer, digested; bytes or -1

    File file_;
    bool digested_;
    std::unique_ptr<std::uint8_t, AlignedDelete> buffer_;
    std::uint64_t digest_;
    std::uint64_t bytes_ = 0;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};
