// File access on POSIX descriptors, with a fault plan that tests use to make one
// chosen operation fail.
#include "platform/core/file.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// FailNth arms a plan and Faulted counts it down. `fired` outlasts `active`, so a test can still
// ask afterwards whether the fault happened.
struct PlannedFault {
    bool active = false;
    int nth = 0;
    int seen = 0;
    int error = 0;
    bool shortWrite = false;
    bool killProcess = false;
    bool fired = false;
};

// The numeric value of an Op indexes g_faults directly, so a new kind of operation needs this
// count raised with it.
constexpr int kOpKinds = 5;
PlannedFault g_faults[kOpKinds];

// Counts one operation of `op`; true when this is the planned failing one.
bool Faulted(FileFaultPlan::Op op, PlannedFault** fault = nullptr) {
    PlannedFault& f = g_faults[static_cast<int>(op)];
    if (!f.active)
        return false;
    ++f.seen;
    if (f.seen != f.nth)
        return false;
    // A plan works once: later operations of the same kind run normally until it is armed again.
    f.active = false;
    f.fired = true;
    // The other kinds die before their system call is made. Write is left out because it first
    // puts half of its data in the file and then kills the process itself.
    if (f.killProcess && op != FileFaultPlan::Op::Write)
        ::kill(::getpid(), SIGKILL);
    if (fault)
        *fault = &f;
    return true;
}

// The errno a failed step carries (EIO where it has none), 0 when it was done.
int ErrorOf(const Result& step) {
    if (!step.HasError())
        return 0;
    return step.Error() ? step.Error() : EIO;
}

// A file with no write bit at all carries the read-only mark.
bool MarkedReadOnly(const struct stat& st) {
    // Mode 0444 counts as marked; 0464 does not, since one write bit for anyone is enough.
    return (st.st_mode & 0222) == 0;
}

} // namespace

namespace FileFaultPlan {
// `nth` counts from 1, starting at this call: with 3, two operations go through and the third
// fails. Zero or less disarms the plan.
void FailNth(Op op, int nth, int error, bool shortWrite) {
    PlannedFault& f = g_faults[static_cast<int>(op)];
    f.active = nth > 0;
    f.nth = nth;
    f.seen = 0;
    f.error = error;
    f.shortWrite = shortWrite;
    f.killProcess = false;
    f.fired = false;
}

void KillAtNth(Op op, int nth) {
    // The short write flag takes Write past its early return, so that it reaches the kill after
    // half the data. FailNth clears killProcess, so the flag has to be set after this call.
    FailNth(op, nth, 0, true);
    g_faults[static_cast<int>(op)].killProcess = true;
}

bool Fired() {
    for (const auto& f : g_faults)
        if (f.fired)
            return true;
    return false;
}

void Clear() {
    for (auto& f : g_faults)
        f = PlannedFault{};
}
} // namespace FileFaultPlan

File::~File() {
    (void)Close(); // whoever needs to know closes first
}

File::File(File&& other) noexcept
    : fd_(other.fd_), error_(other.error_), path_(std::move(other.path_)) {
    // The descriptor has one owner; without this the destructor of `other` would close it under
    // the new object.
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    // Without this check, a self-assignment would close the very descriptor it is about to keep.
    // Close also comes before the copies because a failing close writes error_.
    if (this != &other) {
        (void)Close();
        fd_ = other.fd_;
        error_ = other.error_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

// The message takes its cause from error_, so each caller stores the error there first.
Result File::Failed(const char* what) const {
    return Result::FileFailed(what, path_, error_);
}

// Whatever was open is closed first, and fd_ is set again only after every check has passed. A
// failed Open therefore leaves the object closed, with the cause in error_ and the new path kept
// for messages.
Result File::Open(const std::string& path, Mode mode) {
    (void)Close();
    path_ = path;
    PlannedFault* fault = nullptr;
    if (Faulted(FileFaultPlan::Op::Open, &fault)) {
        error_ = errno = fault->error;
        return Failed("Cannot open");
    }
    int flags = O_CLOEXEC;
    mode_t createMode = 0666;
    switch (mode) {
    case Mode::Read:
        // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before the check
        // below could refuse it.
        flags |= O_RDONLY | O_NONBLOCK;
        break;
    case Mode::ReadWrite:
        flags |= O_RDWR | O_NONBLOCK;
        break;
    case Mode::CreateTruncate:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case Mode::CreateNew:
        // O_EXCL makes an existing name, even a dangling link, fail with EEXIST, which
        // CreateFileBeside answers with another name. Mode 0600 keeps other users out until
        // SetMode gives the final mode.
        flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
        createMode = 0600;
        break;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags, createMode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error_ = errno;
        return Failed("Cannot open");
    }
    if (mode == Mode::Read || mode == Mode::ReadWrite) {
        // Opened without waiting; only a regular file is read, and then it may
        // block as files do.
        struct stat st {};
        // The cause is held in a local because the close below may change errno. The read-only
        // mark is tested here since the superuser's open succeeds whatever the mode bits say.
        int refusal = 0;
        if (::fstat(fd, &st) != 0)
            refusal = errno;
        else if (!S_ISREG(st.st_mode))
            refusal = EINVAL;
        else if (mode == Mode::ReadWrite && MarkedReadOnly(st))
            refusal = EACCES;
        if (refusal != 0) {
            ::close(fd);
            error_ = errno = refusal;
            return Failed("Cannot open");
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    fd_ = fd;
    error_ = 0;
    return Result::Done();
}

// Loops until the buffer is full, so a count below `size` means the end of the file. An error
// gives -1 even if earlier passes had already read bytes and moved the file position.
long File::Read(void* buffer, std::size_t size) {
    if (fd_ < 0) {
        error_ = errno = EBADF;
        return -1;
    }
    PlannedFault* fault = nullptr;
    if (Faulted(FileFaultPlan::Op::Read, &fault)) {
        error_ = errno = fault->error;
        return -1;
    }
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd_, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

// There are three outcomes: the full size, a smaller count when space ran out, or -1 for another
// error. A caller must compare the result with the size it asked for; testing for -1 alone misses
// a full disk.
long File::Write(const void* buffer, std::size_t size) {
    if (fd_ < 0) {
        error_ = errno = EBADF;
        return -1;
    }
    PlannedFault* fault = nullptr;
    std::size_t limit = size;
    if (Faulted(FileFaultPlan::Op::Write, &fault)) {
        if (!fault->shortWrite) {
            error_ = errno = fault->error;
            return -1;
        }
        // These bytes really reach the file: a planned short write of 100 bytes leaves 50 in it,
        // so tests meet a true partial file.
        limit = size / 2; // the disk fills up halfway
    }
    const auto* p = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd_, p + done, limit - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            // A full disk is a short write; anything else is a refusal.
            if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)
                return static_cast<long>(done);
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // Reached with a fault only for a planned short write, after its half is written. A plan with
    // error 0 reports ENOSPC.
    if (fault) {
        if (fault->killProcess)
            ::kill(::getpid(), SIGKILL);
        error_ = errno = fault->error ? fault->error : ENOSPC;
    }
    return static_cast<long>(done);
}

// The functions that write a temporary file call this before renaming it, so that the new name
// does not reach the disk ahead of the contents.
Result File::Sync() {
    if (fd_ < 0) {
        error_ = errno = EBADF;
        return Failed("Cannot flush");
    }
    PlannedFault* fault = nullptr;
    if (Faulted(FileFaultPlan::Op::Sync, &fault)) {
        error_ = errno = fault->error;
        return Failed("Cannot flush");
    }
    if (::fsync(fd_) != 0) {
        error_ = errno;
        return Failed("Cannot flush");
    }
    return Result::Done();
}

long long File::Size() {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        // A closed file has made no system call, so errno says nothing about it; error_ is the
        // place to look.
        error_ = fd_ < 0 ? EBADF : errno;
        return -1;
    }
    return static_cast<long long>(st.st_size);
}

Result File::SetMode(unsigned mode) {
    // fchmod ignores the process's umask, unlike the mode given to open, so the file gets exactly
    // these bits. The mask drops the file type bits that a st_mode value carries.
    if (fd_ < 0 || ::fchmod(fd_, static_cast<mode_t>(mode & 07777)) != 0) {
        error_ = fd_ < 0 ? EBADF : errno;
        return Failed("Cannot set the mode of");
    }
    return Result::Done();
}

long long File::Seek(long long offset, Whence whence) {
    if (fd_ < 0) {
        error_ = errno = EBADF;
        return -1;
    }
    int w = whence == Whence::Begin ? SEEK_SET : whence == Whence::Current ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(fd_, static_cast<off_t>(offset), w);
    if (r < 0) {
        error_ = errno;
        return -1;
    }
    return static_cast<long long>(r);
}

// Closing a closed file succeeds. fd_ is cleared before the system call, so after a failure
// neither a second Close nor the destructor can close a number that may by then belong to another
// file.
Result File::Close() {
    if (fd_ < 0)
        return Result::Done();
    int fd = fd_;
    fd_ = -1;
    // After close(2) fails the descriptor is gone anyway (Linux); never retry.
    if (::close(fd) != 0) {
        error_ = errno;
        return Failed("Cannot close");
    }
    return Result::Done();
}

// Follows links, so a dangling link counts as missing here, while NameExists reports it as
// present.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool NameExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool FileIsWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    // The mark is tested separately because access(2) grants the superuser writing even to a file
    // without write bits.
    return !MarkedReadOnly(st) && ::access(path.c_str(), W_OK) == 0;
}

// An existing `to` is replaced in one step, so other processes see either the old file or the new
// one. Both names must lie on the same file system.
Result RenameFile(const std::string& from, const std::string& to) {
    PlannedFault* fault = nullptr;
    if (Faulted(FileFaultPlan::Op::Rename, &fault))
        errno = fault->error;
    else if (::rename(from.c_str(), to.c_str()) == 0)
        return Result::Done();
    return Result::FileFailed("Cannot rename " + from + " to", to, errno);
}

Result RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0)
        return Result::Done();
    return Result::FileFailed("Cannot remove", path, errno);
}

// "a/b" gives "a", "/x" gives "/" and a bare "x" gives ".", so the result can always be opened as
// a directory name.
std::string DirectoryOfPath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// A name beside `target` of the pattern ".<name>.<six>.tmp", a different one
// each call, so whatever holds one name (a stale temporary file, a
// directory, a planted link) only costs another try.
std::string NameBeside(const std::string& target) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    static unsigned long long counter = 0;
    const unsigned long long seed =
        static_cast<unsigned long long>(
            std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<unsigned long long>(::getpid()) << 32);
    // The counter changes the value even when two calls fall on the same clock tick, and the
    // process id keeps processes that start together apart.
    unsigned long long x = seed + 0x9E3779B97F4A7C15ull * ++counter;
    // The shifts and the multiplication carry differences in the high bits, such as the process
    // id, down to the low ones that pick the letters.
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    std::string suffix;
    // Takes six base-36 digits from the low end, about 2.2 billion possible suffixes.
    for (int i = 0; i < 6; ++i, x /= 36)
        suffix += kLetters[x % 36];
    return dir + "." + base + "." + suffix + ".tmp";
}

constexpr int kNameAttempts = 100;

} // namespace

// On success `file` is open for writing and the caller owns the returned path, to rename or
// remove. Being in the target's own folder keeps the later rename on one file system.
ResultOf<std::string> CreateFileBeside(const std::string& target, File& file) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string path = NameBeside(target);
        if (!file.Open(path, File::Mode::CreateNew).HasError())
            return path;
        // Only a taken name is worth another try; a missing folder or a denied permission would
        // fail the same way each time.
        if (file.LastError() != EEXIST)
            break;
    }
    errno = file.LastError();
    return Result::FileFailed("Cannot make a file beside", target, errno);
}

// `targetName` is the bare name without its folder. For "a.db" the match is 16 characters long,
// like ".a.db.k3x9q0.tmp": 6 for ".a.db.", 6 for the suffix and 4 for ".tmp". The suffix
// characters themselves are not compared.
bool IsFileBesideName(const std::string& targetName, const std::string& name) {
    const std::string start = "." + targetName + ".";
    return name.size() == start.size() + 6 + 4 && name.compare(0, start.size(), start) == 0 &&
           name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// A match tells nothing about age, so a temporary file still being written would go too; call this
// while nothing is replacing `target`. A folder that cannot be opened counts as nothing removed.
int RemoveStaleFilesBeside(const std::string& target) {
    const std::string dir = DirectoryOfPath(target);
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* entries = ::opendir(dir.c_str());
    if (!entries)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsFileBesideName(base, entry->d_name))
            continue;
        struct stat st {};
        // Looks at the entry itself and not at what a link points to, so links and directories
        // stay, as do other users' files. Working from the open folder's descriptor keeps check
        // and removal in the same folder even if its path is renamed.
        if (::fstatat(::dirfd(entries), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::unlinkat(::dirfd(entries), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(entries);
    return removed;
}

unsigned NewFileMode() {
    // The mask can be read only by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

Result SyncDirectory(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The error is taken before the close below, which could overwrite errno. Flushing the folder
    // is what makes a rename inside it last through a power failure.
    int error = fd < 0 || ::fsync(fd) != 0 ? errno : 0;
    if (fd >= 0)
        ::close(fd);
    if (error == 0)
        return Result::Done();
    return Result::FileFailed("Cannot flush the folder", path, error);
}

// The copy is built in a temporary file beside `to` and renamed over it only when complete, so a
// failure at any step leaves an existing `to` as it was. Permission bits are copied; the owner and
// the times are not.
Result CopyFile(const std::string& from, const std::string& to) {
    File in;
    if (Result opened = in.Open(from, File::Mode::Read); opened.HasError())
        return opened;
    struct stat st {};
    long long left = in.Size();
    if (left < 0 || ::stat(from.c_str(), &st) != 0)
        return Result::FileFailed("Cannot read", from, left < 0 ? in.LastError() : errno);
    File out;
    const ResultOf<std::string> temp = CreateFileBeside(to, out);
    if (temp.HasError())
        return temp.result();
    char buffer[8192];
    // Kept apart so that the final message names the file that failed. Each later step runs only
    // while both are 0, so the first failure is the one reported.
    int readError = 0, writeError = 0;
    // The bytes the file held when it was opened, not what it grows to meanwhile.
    while (left > 0) {
        std::size_t want = left < static_cast<long long>(sizeof buffer)
                               ? static_cast<std::size_t>(left)
                               : sizeof buffer;
        long n = in.Read(buffer, want);
        if (n < 0)
            readError = in.LastError() ? in.LastError() : EIO;
        if (n <= 0)
            break; // a file that shrank is copied as it now is
        if (out.Write(buffer, static_cast<std::size_t>(n)) != n) {
            writeError = out.LastError() ? out.LastError() : ENOSPC;
            break;
        }
        left -= n;
    }
    // Set after the data is written, so the contents are not open to others while the copy is
    // under way.
    if (!readError && !writeError)
        writeError = ErrorOf(out.SetMode(st.st_mode & 0777));
    if (!readError && !writeError)
        writeError = ErrorOf(out.Sync());
    // The close runs whatever happened before; the condition only decides whether its error
    // counts. A late write error can show up here, so it must come before the rename.
    if (const int closed = ErrorOf(out.Close()); !readError && !writeError)
        writeError = closed;
    if (!readError && !writeError)
        writeError = ErrorOf(RenameFile(temp.value(), to));
    if (!readError && !writeError)
        return Result::Done();
    (void)RemoveFile(temp.value()); // never leave a half copy behind
    return readError ? Result::FileFailed("Cannot read", from, readError)
                     : Result::FileFailed("Cannot write", to, writeError);
}

// The returned path belongs to the caller, who must rename or remove it. On failure the temporary
// file is already gone.
ResultOf<std::string> WriteFileBeside(const std::string& target, const std::string& text,
                                      unsigned mode) {
    File out;
    const ResultOf<std::string> temp = CreateFileBeside(target, out);
    if (temp.HasError())
        return temp.result();
    int error = 0;
    // An empty text makes no Write call and leaves the new file empty, which counts as success.
    const long written = text.empty() ? 0 : out.Write(text.data(), text.size());
    if (written != static_cast<long>(text.size()))
        error = out.LastError() ? out.LastError() : ENOSPC; // short: the disk is full
    if (!error)
        error = ErrorOf(out.SetMode(mode));
    if (!error)
        error = ErrorOf(out.Sync());
    if (const int closed = ErrorOf(out.Close()); !error)
        error = closed;
    if (error) {
        (void)RemoveFile(temp.value()); // the failure is reported already
        return Result::FileFailed("Cannot write", target, error);
    }
    return temp.value();
}

// Until the rename succeeds `path` keeps its old contents, so a failure before that loses nothing.
Result ReplaceFileWith(const std::string& path, const std::string& text, unsigned mode) {
    const ResultOf<std::string> temp = WriteFileBeside(path, text, mode);
    if (temp.HasError())
        return temp.result();
    if (const int error = ErrorOf(RenameFile(temp.value(), path))) {
        (void)RemoveFile(temp.value());
        return Result::FileFailed("Cannot write", path, error);
    }
    (void)SyncDirectory(DirectoryOfPath(path)); // the rename stands either way
    return Result::Done();
}

// Gives the file a second name by hard link, so no data is copied and `from` stays in place. After
// that both names share one file: writing in place changes both, while replacing `from` by a
// rename leaves the old contents under `to`.
Result KeepFileAs(const std::string& from, const std::string& to) {
    // Starting with EEXIST lets the loop run its first pass; success or any other error ends it.
    int error = EEXIST;
    std::string temp;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        temp = NameBeside(to);
        // link(2) takes a link as the link, never what it points to.
        error = ::link(from.c_str(), temp.c_str()) == 0 ? 0 : errno;
    }
    // A file system without hard links leaves a copy as the way.
    if (error == EPERM || error == EOPNOTSUPP || error == EMLINK)
        return CopyFile(from, to);
    if (error)
        return Result::FileFailed("Cannot keep", from, error);
    // link(2) refuses a name that exists, so the link is made under a temporary name and the
    // rename then replaces `to`.
    if (const Result renamed = RenameFile(temp, to); renamed.HasError()) {
        (void)RemoveFile(temp);
        // The cause comes from the Result and not from errno, which the removal above may have
        // changed.
        return Result::FileFailed("Cannot write", to, ErrorOf(renamed));
    }
    return Result::Done();
}
