// The instance lock and socket on plain POSIX: flock(2) tells a live holder from
// a file left by a process that died, an AF_UNIX socket carries the requests.
#include "platform/core/instance_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/core/ascii_case.h"

namespace {

constexpr int kBacklog = 64;         // every start of a burst waits its turn
constexpr std::size_t kMaxLine = 64; // answers are one short word
constexpr int kRetryMs = 20;         // between tries while the holder starts or ends

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A real directory (not a link) of this user that nobody else may enter.
bool PrivateDirectory(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// A private directory in which this process can make its lock and socket: not
// one marked read-only or on a read-only file system.
bool UsableDirectory(const std::string& path) {
    return PrivateDirectory(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string TempBase() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp");
}

// Our private directory named `prefix`-XXXXXX in `parent`: the smallest such name
// that is ours, else a new one. Starts that do this at the same moment take turns
// on a lock of the parent directory, so that they all end in the same place; a
// lock that does not come within a second is not waited for (anyone may hold it).
std::string PrivateDirectoryBeside(const std::string& parent, const std::string& prefix) {
    int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd >= 0) {
        for (int i = 0; i < 50 && ::flock(parentFd, LOCK_EX | LOCK_NB) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
    }
    std::string found;
    if (DIR* dir = ::opendir(parent.c_str())) {
        const std::string start = prefix + "-";
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name.size() != start.size() + 6 || name.compare(0, start.size(), start) != 0)
                continue;
            if ((found.empty() || name < found) && UsableDirectory(parent + "/" + name))
                found = name;
        }
        ::closedir(dir);
    }
    std::string result;
    if (!found.empty()) {
        result = parent + "/" + found;
    } else {
        std::string pattern = parent + "/" + prefix + "-XXXXXX";
        if (::mkdtemp(pattern.data()))
            result = pattern;
    }
    if (parentFd >= 0)
        ::close(parentFd); // lets go of the lock
    return result;
}

std::string LowerName(const std::string& className) {
    std::string name = "win-";
    for (char byte : className) {
        const unsigned char c = static_cast<unsigned char>(AsciiFold(byte));
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            name += static_cast<char>(c);
        else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            name += hex;
        }
    }
    return name;
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    addr = sockaddr_un{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The user and process at the other end of a connected socket.
bool PeerOf(int fd, uid_t* uid, long* pid) {
    ucred cred{};
    socklen_t size = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    *uid = cred.uid;
    if (pid)
        *pid = cred.pid;
    return true;
}

// The process id written into a lock file by its holder; 0 when unknown.
long HolderInLockFile(const std::string& lockPath) {
    int fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[24] = {};
    struct stat st {};
    ssize_t n =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(fd, text, sizeof text - 1) : -1;
    ::close(fd);
    if (n <= 0)
        return 0;
    text[n] = '\0';
    return std::strtol(text, nullptr, 10);
}

// Opens the lock file (our own regular file, never through a link) and tries to
// lock it without waiting. -1 when it is held elsewhere or cannot be had.
int TryLock(const std::string& lockPath, bool* heldElsewhere) {
    *heldElsewhere = false;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

// With the lock ours: note our process id in it and listen on the socket, which
// a process that died may have left behind.
std::unique_ptr<InstanceHold> Listen(int lockFd, const std::string& path) {
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(lockFd, 0) != 0 ||
        ::pwrite(lockFd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        ::close(lockFd);
        return nullptr;
    }
    sockaddr_un addr;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || !FillAddress(path, addr)) {
        if (fd >= 0)
            ::close(fd);
        ::close(lockFd);
        return nullptr;
    }
    ::unlink(path.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, kBacklog) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        ::close(lockFd);
        return nullptr;
    }
    return std::make_unique<InstanceHold>(lockFd, fd, path);
}

} // namespace

InstanceHold::~InstanceHold() {
    ::unlink(path_.c_str());
    ::close(listenFd_);
    ::close(lockFd_);
}

std::string InstanceSocketDirectory() {
    // The runtime directory first, then the temporary one: a place that cannot
    // be written (read-only, on a read-only file system) is passed over as one
    // that is not ours is.
    std::pair<std::string, std::string> places[2];
    int count = 0;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && PrivateDirectory(runtime))
        places[count++] = {runtime, "horalux"};
    places[count++] = {TempBase(), "horalux-" + std::to_string(::getuid())};
    for (int i = 0; i < count; ++i) {
        const auto& [parent, name] = places[i];
        std::string dir = parent + "/" + name;
        ::mkdir(dir.c_str(), 0700);
        if (UsableDirectory(dir))
            return dir;
        // Someone else's, a link, open to others or read-only: never ours to use.
        std::string beside = PrivateDirectoryBeside(parent, name);
        if (!beside.empty() && UsableDirectory(beside))
            return beside;
    }
    return {};
}

std::string InstanceSocketPath(const std::string& className) {
    std::string dir = InstanceSocketDirectory();
    if (dir.empty())
        return {};
    std::string path = dir + "/" + LowerName(className);
    // Room for the ".lock" beside it and for the socket address limit (108).
    return path.size() < 100 ? path : std::string();
}

InstanceClaim ClaimInstanceClass(const std::string& className, int waitMs) {
    InstanceClaim claim;
    std::string path = InstanceSocketPath(className);
    if (path.empty())
        return claim;
    const std::string lockPath = path + ".lock";
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        bool heldElsewhere = false;
        int lockFd = TryLock(lockPath, &heldElsewhere);
        if (lockFd >= 0) {
            claim.hold = Listen(lockFd, path);
            claim.state = claim.hold ? ClaimState::Ours : ClaimState::Unavailable;
            return claim;
        }
        if (!heldElsewhere)
            return claim;
        long peer = 0;
        if (AskInstance(path, "ping", MsLeft(deadline), &peer) == "ok") {
            claim.state = ClaimState::Answering;
            claim.holder = peer;
            return claim;
        }
        if (peer != 0)
            claim.holder = peer;
        if (MsLeft(deadline) == 0)
            break;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::min(kRetryMs, MsLeft(deadline))));
    }
    claim.state = ClaimState::Silent;
    if (claim.holder == 0)
        claim.holder = HolderInLockFile(lockPath);
    return claim;
}

std::string AskInstance(const std::string& path, const std::string& request, int waitMs,
                        long* peer) {
    sockaddr_un addr;
    if (!FillAddress(path, addr))
        return {};
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return {};
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    std::string answer;
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (!connected && errno == EAGAIN) {
        // The holder's queue is full: wait for room as long as the caller waits.
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        connected = ::poll(&p, 1, MsLeft(deadline)) > 0 &&
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    uid_t uid = 0;
    long pid = 0;
    if (connected && PeerOf(fd, &uid, &pid) && uid == ::getuid()) {
        if (peer)
            *peer = pid;
        std::string line = request + "\n";
        if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(line.size())) {
            while (answer.find('\n') == std::string::npos && answer.size() <= kMaxLine) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, MsLeft(deadline)) <= 0)
                    break;
                char chunk[kMaxLine + 1];
                ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
                if (n < 0 && (errno == EINTR || errno == EAGAIN))
                    continue;
                if (n <= 0)
                    break;
                answer.append(chunk, static_cast<std::size_t>(n));
            }
        }
    }
    ::close(fd);
    std::size_t end = answer.find('\n');
    return end == std::string::npos ? std::string() : answer.substr(0, end);
}

int AcceptInstancePeer(int listenFd) {
    for (;;) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return -1;
        }
        uid_t uid = 0;
        if (PeerOf(fd, &uid, nullptr) && uid == ::getuid())
            return fd;
        ::close(fd);
    }
}
