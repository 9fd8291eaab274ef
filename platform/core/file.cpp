// File access on POSIX descriptors, with a fault plan that tests use to make one
// chosen operation fail.
#include "platform/core/file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PlannedFault {
    bool active = false;
    int nth = 0;
    int seen = 0;
    int error = 0;
    bool shortWrite = false;
};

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
    f.active = false;
    if (fault)
        *fault = &f;
    return true;
}

// A file with no write bit at all carries the read-only mark.
bool MarkedReadOnly(const struct stat& st) {
    return (st.st_mode & 0222) == 0;
}

} // namespace

namespace FileFaultPlan {
void FailNth(Op op, int nth, int error, bool shortWrite) {
    PlannedFault& f = g_faults[static_cast<int>(op)];
    f.active = nth > 0;
    f.nth = nth;
    f.seen = 0;
    f.error = error;
    f.shortWrite = shortWrite;
}

void Clear() {
    for (auto& f : g_faults)
        f = PlannedFault{};
}
} // namespace FileFaultPlan

File::~File() {
    Close();
}

bool File::Open(const std::string& path, Mode mode) {
    Close();
    PlannedFault* fault = nullptr;
    if (Faulted(FileFaultPlan::Op::Open, &fault)) {
        error_ = errno = fault->error;
        return false;
    }
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::Read:
        flags |= O_RDONLY;
        break;
    case Mode::ReadWrite:
        flags |= O_RDWR;
        break;
    case Mode::CreateTruncate:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    if (mode == Mode::ReadWrite) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && MarkedReadOnly(st)) {
            ::close(fd);
            error_ = errno = EACCES;
            return false;
        }
    }
    fd_ = fd;
    error_ = 0;
    return true;
}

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
    if (fault) {
        error_ = errno = fault->error ? fault->error : ENOSPC;
    }
    return static_cast<long>(done);
}

bool File::Sync() {
    if (fd_ < 0) {
        error_ = errno = EBADF;
        return false;
    }
    PlannedFault* fault = nullptr;
    if (Faulted(FileFaultPlan::Op::Sync, &fault)) {
        error_ = errno = fault->error;
        return false;
    }
    if (::fsync(fd_) != 0) {
        error_ = errno;
        return false;
    }
    return true;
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

bool File::Close() {
    if (fd_ < 0)
        return true;
    int fd = fd_;
    fd_ = -1;
    // After close(2) fails the descriptor is gone anyway (Linux); never retry.
    if (::close(fd) != 0) {
        error_ = errno;
        return false;
    }
    return true;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool FileIsWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    return !MarkedReadOnly(st) && ::access(path.c_str(), W_OK) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    PlannedFault* fault = nullptr;
    if (Faulted(FileFaultPlan::Op::Rename, &fault)) {
        errno = fault->error;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool CopyFile(const std::string& from, const std::string& to) {
    File in;
    if (!in.Open(from, File::Mode::Read))
        return false;
    File out;
    if (!out.Open(to, File::Mode::CreateTruncate))
        return false;
    char buffer[8192];
    bool ok = true;
    for (;;) {
        long n = in.Read(buffer, sizeof buffer);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (out.Write(buffer, static_cast<std::size_t>(n)) != n) {
            ok = false;
            break;
        }
    }
    if (!out.Close())
        ok = false;
    if (!ok) {
        int saved = errno;
        RemoveFile(to); // never leave a half copy that looks like a backup
        errno = saved;
    }
    return ok;
}
