#pragma once
// File access: open, create, read, write, flush, close, rename, each reporting
// failure: a Result naming the file where an operation is done or not, a count
// (-1 when refused, errno in LastError) where it moves bytes. A fault plan lets
// tests make the Nth operation of a kind fail.
//
// An existing file is opened without waiting (a FIFO or a device never blocks
// the program) and only when it is a regular file after links; anything else
// fails with EINVAL, as a missing file fails with ENOENT. Every file the program
// makes is made new under a name of its own beside its target (CreateFileBeside)
// and renamed over the target once it is complete, so neither a link planted at
// the target's name nor a stale temporary file can redirect or block a save.

#include <cstddef>
#include <string>

#include "platform/core/result.h"

class File {
  public:
    enum class Mode {
        Read,           // existing file, read only
        ReadWrite,      // existing file, read and write
        CreateTruncate, // create, or cut an existing file to length 0; write only
        CreateNew       // create a file not there before (no link followed), mode
                        // 0600; write only
    };

    File() = default;
    ~File(); // closes
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    // A failure keeps errno (and LastError). A file that nobody may write (no
    // write bit in its mode, the read-only mark) is refused for ReadWrite even to
    // root.
    Result Open(const std::string& path, Mode mode);
    bool IsOpen() const { return fd_ >= 0; }
    // Bytes read (0 at end of file), or -1 when the system refused the read.
    [[nodiscard]] long Read(void* buffer, std::size_t size);
    // Bytes written: fewer than size means the disk is full; -1 when the system
    // refused the write.
    [[nodiscard]] long Write(const void* buffer, std::size_t size);
    Result Sync();                 // flush to disk (fsync)
    long long Size();              // bytes in the file now, or -1
    Result SetMode(unsigned mode); // permission bits (fchmod)
    // Moves the file position; returns the new position from the start, or -1.
    enum class Whence { Begin, Current, End };
    [[nodiscard]] long long Seek(long long offset, Whence whence);
    Result Close();
    int LastError() const { return error_; }          // errno of the last failure
    const std::string& Path() const { return path_; } // as opened, "" before

  private:
    // The failure of `what` on this file, from error_.
    Result Failed(const char* what) const;

    int fd_ = -1;
    int error_ = 0;
    std::string path_;
};

bool FileExists(const std::string& path);
// Whether anything is there under the name itself: a link counts, even one to
// nothing, where FileExists follows it.
bool NameExists(const std::string& path);
// True when the file exists, this user may write it and it is not marked
// read-only (at least one write bit in its mode, so root is no exception).
bool FileIsWritable(const std::string& path);
// rename(2): replaces `to` atomically.
Result RenameFile(const std::string& from, const std::string& to);
Result RemoveFile(const std::string& path);
// Makes a new file for writing beside `target` (same directory), named
// ".<target's name>.<six letters or digits>.tmp", a name nothing had before,
// and gives its path (the Open fault counts).
ResultOf<std::string> CreateFileBeside(const std::string& target, File& file);
// Whether `name` (without directory) is one that CreateFileBeside makes for a
// target named `targetName`.
bool IsFileBesideName(const std::string& targetName, const std::string& name);
// Removes the files that CreateFileBeside made for `target` and that a save
// killed before its rename left: names of that pattern in the target's
// directory that are regular files (no link followed) of this user. Only for a
// process that knows no save of another is under way. Gives how many went.
int RemoveStaleFilesBeside(const std::string& target);
// The permission bits a file made new gets: 0666 less the process's umask.
unsigned NewFileMode();
// Copies a regular file byte for byte (used to keep a backup): the bytes it held
// when it was opened, written beside `to`, flushed, given the mode of `from`
// (never wider) and renamed over `to`. On failure `to` is untouched.
Result CopyFile(const std::string& from, const std::string& to);
// Keeps what the name `from` holds (a file of any kind; a link as the link) also
// under `to`, without reading it: a hard link made beside `to` and renamed over
// it, so a file nobody may read is kept too. Where the file system makes no hard
// links, a regular file is copied (CopyFile). On failure `to` is untouched.
Result KeepFileAs(const std::string& from, const std::string& to);
// Writes `text` to a new file beside `target` (CreateFileBeside) with `mode`,
// flushed to disk and closed, and gives its path; the caller renames it into
// place. On failure nothing of it stays and the failure names `target`.
ResultOf<std::string> WriteFileBeside(const std::string& target, const std::string& text,
                                      unsigned mode);
// Writes `text` to a new file beside `path` (WriteFileBeside) and renames it over
// `path` only once all of it is on disk, then flushes the directory. A failure carries the errno of
// the step that failed (ENOSPC for a short write); the new file is then removed and `path`
// untouched.
Result ReplaceFileWith(const std::string& path, const std::string& text, unsigned mode);
// Flushes a directory's entries (a rename in it) to disk.
Result SyncDirectory(const std::string& path);
// The directory part of a path ("." when it has none).
std::string DirectoryOfPath(const std::string& path);

// Test seam: make a chosen operation fail. Counting starts at 1 from the moment
// the fault is planned; each kind counts its own operations.
namespace FileFaultPlan {
enum class Op { Open, Read, Write, Sync, Rename };
// The nth operation of kind `op` fails with `error` (an errno value). For Write,
// `shortWrite` true makes it write only half of the bytes and report that count
// (the disk is full) instead of failing with -1.
void FailNth(Op op, int nth, int error, bool shortWrite = false);
// The process is killed (SIGKILL) at the nth operation of kind `op`, before it is
// done; a Write writes half of its bytes first. For tests of what a kill leaves.
void KillAtNth(Op op, int nth);
// Whether a planned failure has come since it was planned.
bool Fired();
void Clear();
} // namespace FileFaultPlan
