#include "platform/core/child_answer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Where the child writes its answer, and where it hears that it may begin.
constexpr int kAnswerFd = 3;
constexpr int kGoFd = 4;
// Room for an answer of some hundreds of kilobytes in the pipe at once, where
// the system allows that much, so that the child seldom waits for a reader.
constexpr int kPipeBytes = 1 << 20;

// Every descriptor from `first` on is closed.
void CloseFrom(int first) {
    if (close_range(static_cast<unsigned>(first), ~0U, 0) == 0)
        return;
    const long most = sysconf(_SC_OPEN_MAX);
    for (int fd = first; fd < (most > 0 && most < 65536 ? most : 65536); ++fd)
        close(fd);
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void RunChild(const std::function<std::string()>& work, int answer, int go,
                           pid_t parent) {
    // The answer's end at its number, the go pipe's above it, nothing else.
    if (go == kAnswerFd && (go = fcntl(go, F_DUPFD, kGoFd)) < 0)
        _exit(126);
    if (answer != kAnswerFd && dup2(answer, kAnswerFd) < 0)
        _exit(126);
    if (go != kGoFd && dup2(go, kGoFd) < 0)
        _exit(126);
    CloseFrom(kGoFd + 1);
    // A parent that ends takes the child with it.
    (void)prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(2);
    // The parent closes its end of the go pipe when it first asks.
    char byte = 0;
    ssize_t n;
    while ((n = read(kGoFd, &byte, 1)) != 0)
        if (n < 0 && errno != EINTR)
            _exit(2);
    close(kGoFd);
    const std::string text = work();
    // No exit handler of the parent's runs here, and nothing buffered is written twice.
    _exit(WriteAll(kAnswerFd, text) ? 0 : 1);
}

} // namespace

bool ChildAnswer::Start(const std::function<std::string()>& work) {
    End();
    int answer[2], go[2];
    if (pipe2(answer, O_CLOEXEC) != 0)
        return false;
    if (pipe2(go, O_CLOEXEC) != 0) {
        close(answer[0]);
        close(answer[1]);
        return false;
    }
    (void)fcntl(answer[1], F_SETPIPE_SZ, kPipeBytes);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(answer[0]);
        close(go[1]);
        RunChild(work, answer[1], go[0], parent);
    }
    close(answer[1]);
    close(go[0]);
    if (pid < 0) {
        close(answer[0]);
        close(go[1]);
        return false;
    }
    (void)fcntl(answer[0], F_SETFL, O_NONBLOCK);
    pid_ = pid;
    fd_ = answer[0];
    go_ = go[1];
    state_ = State::Working;
    return true;
}

ChildAnswer::State ChildAnswer::Poll(bool wait) {
    if (state_ != State::Working)
        return state_;
    if (go_ >= 0) {
        close(go_); // the child begins
        go_ = -1;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            if (text_.size() + static_cast<std::size_t>(n) > kLimit)
                return Ended(false);
            text_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0)
            return Ended(true);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return Ended(false);
        if (!wait)
            return state_;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, -1) < 0 && errno != EINTR)
            return Ended(false);
    }
}

ChildAnswer::State ChildAnswer::Ended(bool clean) {
    close(fd_);
    fd_ = -1;
    if (!clean)
        kill(pid_, SIGKILL);
    int status = 0;
    pid_t collected;
    while ((collected = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    // Only a status collected tells a whole answer from a child stopped midway.
    const bool succeeded = collected == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    pid_ = -1;
    state_ = clean && succeeded ? State::Ready : State::Failed;
    if (state_ == State::Failed)
        text_.clear();
    return state_;
}

void ChildAnswer::End() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (fd_ >= 0)
        close(fd_);
    if (go_ >= 0)
        close(go_);
    pid_ = -1;
    fd_ = -1;
    go_ = -1;
    text_.clear();
    state_ = State::None;
}
