#pragma once
// File access: open, create, read, write, flush, close, rename, each reporting
// failure. A fault plan lets tests make the Nth operation of a kind fail.

#include <cstddef>
#include <string>

class File {
  public:
    enum class Mode {
        Read,          // existing file, read only
        ReadWrite,     // existing file, read and write
        CreateTruncate // create, or cut an existing file to length 0; write only
    };

    File() = default;
    ~File(); // closes
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // False on failure (errno kept). A file that nobody may write (no write bit in
    // its mode, the read-only mark) is refused for ReadWrite even to root.
    bool Open(const std::string& path, Mode mode);
    bool IsOpen() const { return fd_ >= 0; }
    // Bytes read (0 at end of file), or -1 when the system refused the read.
    long Read(void* buffer, std::size_t size);
    // Bytes written: fewer than size means the disk is full; -1 when the system
    // refused the write.
    long Write(const void* buffer, std::size_t size);
    bool Sync(); // flush to disk (fsync)
    // Moves the file position; returns the new position from the start, or -1.
    enum class Whence { Begin, Current, End };
    long long Seek(long long offset, Whence whence);
    bool Close();
    int LastError() const { return error_; } // errno of the last failure

  private:
    int fd_ = -1;
    int error_ = 0;
};

bool FileExists(const std::string& path);
// True when the file exists, this user may write it and it is not marked
// read-only (at least one write bit in its mode, so root is no exception).
bool FileIsWritable(const std::string& path);
// rename(2): replaces `to` atomically. False on failure.
bool RenameFile(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);
// Copies a file byte for byte (used to keep a backup). False on failure.
bool CopyFile(const std::string& from, const std::string& to);

// Test seam: make a chosen operation fail. Counting starts at 1 from the moment
// the fault is planned; each kind counts its own operations.
namespace FileFaultPlan {
enum class Op { Open, Read, Write, Sync, Rename };
// The nth operation of kind `op` fails with `error` (an errno value). For Write,
// `shortWrite` true makes it write only half of the bytes and report that count
// (the disk is full) instead of failing with -1.
void FailNth(Op op, int nth, int error, bool shortWrite = false);
void Clear();
} // namespace FileFaultPlan
