#include "platform/zones/geonames_child.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/uio.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/zones/geonames_cities.h"

namespace {

using Clock = std::chrono::steady_clock;

// The child's answer is a run of messages, each this magic, a kind, the
// payload's size and the payload: parts of the table ('P', city_table.h's
// bytes), each after the number of cities the library lists ('N'), then the
// end ('E', the number of cities sent) or a failure ('F', its error number and
// message).
constexpr char kMagic[8] = {'H', 'L', 'X', 'R', 'E', 'A', 'D', '1'};
constexpr std::size_t kHeader = sizeof kMagic + 1 + sizeof(std::uint64_t);
constexpr char kPart = 'P';
constexpr char kListed = 'N';
constexpr char kEnd = 'E';
constexpr char kFailure = 'F';
// Some 270 KB of the system's list a part: small enough to take in while the
// child reads on, large enough to cost few messages.
constexpr std::size_t kPartSize = 2048;

std::string Head(char kind, std::uint64_t size) {
    std::string head(kMagic, sizeof kMagic);
    head.push_back(kind);
    head.append(reinterpret_cast<const char*>(&size), sizeof size);
    return head;
}

template <typename T> std::string Bytes(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Writes the pieces one after the other, all of them.
bool WriteAll(int fd, std::vector<std::string_view> pieces) {
    std::vector<iovec> vectors;
    for (std::string_view piece : pieces)
        if (!piece.empty())
            vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
    std::size_t first = 0;
    while (first < vectors.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(vectors.size() - first, IOV_MAX));
        const ssize_t n = writev(fd, vectors.data() + first, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        for (auto left = static_cast<std::size_t>(n); left > 0;) {
            iovec& v = vectors[first];
            const std::size_t done = std::min(left, v.iov_len);
            v.iov_base = static_cast<char*>(v.iov_base) + done;
            v.iov_len -= done;
            left -= done;
            if (v.iov_len == 0)
                ++first;
        }
    }
    return true;
}

bool WriteMessage(int fd, char kind, std::string_view payload) {
    const std::string head = Head(kind, payload.size());
    return WriteAll(fd, {head, payload});
}

bool WritePart(int fd, const CityPartBuilder& part) {
    const CityPartBuilder::Pieces pieces = part.BytePieces();
    const std::string_view table(pieces.head, sizeof pieces.head);
    const std::string head = Head(kPart, table.size() + pieces.rows.size() + pieces.texts.size());
    return WriteAll(fd, {head, table, pieces.rows, pieces.texts});
}

[[noreturn]] void ReadInChild(const char* file, int answerFd) {
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    std::uint64_t sent = 0;
    const Result outcome =
        ReadGeonamesCities(file, kPartSize, [&](const CityPartBuilder& part, std::size_t listed) {
            if (sent == 0 && !WriteMessage(answerFd, kListed, Bytes(std::uint64_t{listed})))
                return false;
            sent += part.size();
            return WritePart(answerFd, part);
        });
    const bool answered =
        outcome.HasError()
            ? WriteMessage(answerFd, kFailure,
                           Bytes(std::int32_t{outcome.Error()}) + outcome.ErrorString())
            : WriteMessage(answerFd, kEnd, Bytes(sent));
    _exit(answered ? 0 : 1);
}

// Takes in the child's messages as they come, each read straight to where it
// stays, until the answer has ended, the child closes its end or the deadline
// passes.
class Answer {
  public:
    Answer(CityTable& cities, const std::function<void(std::size_t, std::size_t)>& added)
        : cities_(cities), added_(added) {}

    // False where the deadline passed first.
    bool ReadUntil(int fd, Clock::time_point deadline) {
        for (;;) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p = {fd, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                return true; // nothing more can be read: the answer is what came
            if (ready == 0)
                continue; // the deadline is checked above
            const bool inHead = headRead_ < kHeader;
            char* to = inHead ? head_ + headRead_ : payload_.get() + payloadRead_;
            const std::size_t wanted = inHead ? kHeader - headRead_ : payloadSize_ - payloadRead_;
            const ssize_t n = read(fd, to, wanted);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return true;
            (inHead ? headRead_ : payloadRead_) += static_cast<std::size_t>(n);
            if (inHead && headRead_ == kHeader && !BeginPayload())
                return true;
            if (headRead_ == kHeader && payloadRead_ == payloadSize_)
                TakeMessage();
            if (ended_ || failure_ || broken_)
                return true;
        }
    }

    // Whether the answer ended, with its end or its failure.
    bool Whole() const { return (ended_ || failure_) && !broken_; }
    // Whether what came is no answer of the child's: a message out of its form.
    bool Broken() const { return broken_; }
    const std::optional<Result>& Failure() const { return failure_; }

  private:
    // More than a part of the list can take.
    static constexpr std::uint64_t kLongestMessage = std::uint64_t{1} << 30;

    // Makes room for the payload the head announces; false (broken) where the
    // head is none.
    bool BeginPayload() {
        std::memcpy(&payloadSize_, head_ + sizeof kMagic + 1, sizeof payloadSize_);
        if (std::memcmp(head_, kMagic, sizeof kMagic) != 0 || payloadSize_ > kLongestMessage) {
            broken_ = true;
            return false;
        }
        payload_ = std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(payloadSize_, 1));
        payloadRead_ = 0;
        return true;
    }

    void TakeMessage() {
        const char kind = head_[sizeof kMagic];
        const std::string_view payload(payload_.get(), payloadSize_);
        if (kind == kListed && payload.size() == sizeof(std::uint64_t)) {
            std::memcpy(&listed_, payload.data(), sizeof listed_);
        } else if (kind == kPart) {
            const std::size_t first = cities_.size();
            broken_ = !cities_.AddPart(std::move(payload_), payloadSize_);
            if (!broken_)
                added_(first, static_cast<std::size_t>(listed_));
        } else if (kind == kEnd && payload.size() == sizeof(std::uint64_t)) {
            std::uint64_t sent = 0;
            std::memcpy(&sent, payload.data(), sizeof sent);
            ended_ = sent == cities_.size();
            broken_ = !ended_;
        } else if (kind == kFailure && payload.size() >= sizeof(std::int32_t)) {
            std::int32_t error = 0;
            std::memcpy(&error, payload.data(), sizeof error);
            failure_ = Result::Failed(error, std::string(payload.substr(sizeof error)));
        } else {
            broken_ = true;
        }
        headRead_ = 0;
        payloadRead_ = payloadSize_ = 0;
        payload_.reset();
    }

    CityTable& cities_;
    const std::function<void(std::size_t, std::size_t)>& added_;
    std::uint64_t listed_ = 0;
    char head_[kHeader] = {};
    std::size_t headRead_ = 0;
    std::unique_ptr<char[]> payload_;
    std::uint64_t payloadSize_ = 0;
    std::size_t payloadRead_ = 0;
    bool ended_ = false;
    bool broken_ = false;
    std::optional<Result> failure_;
};

// Waits for the child's end on a thread of its own, where it has not ended yet.
void ReapApart(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) != 0)
        return;
    std::thread([child] {
        int ended = 0;
        while (waitpid(child, &ended, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

Result Damaged(const char* file, const std::string& how) {
    return Result::Failed(0, std::string(file) + " is damaged: its reading " + how,
                          kCityListDamaged);
}

Result Unstarted(const char* file, int error) {
    return Result::Failed(error, std::string("Cannot read ") + file + ": " + std::strerror(error));
}

} // namespace

Result
ReadGeonamesCitiesApart(const char* file, std::chrono::milliseconds limit, CityTable& cities,
                        const std::function<void(std::size_t first, std::size_t listed)>& added,
                        const std::function<void()>& started) {
    const Clock::time_point deadline = Clock::now() + limit;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return Unstarted(file, errno);
#ifdef F_SETPIPE_SZ
    // Room for a few parts: the child writes on while this process takes one in.
    fcntl(fds[0], F_SETPIPE_SZ, 1 << 20);
#endif
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        ReadInChild(file, fds[1]);
    }
    const int forkError = errno;
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return Unstarted(file, forkError);
    }
    if (started)
        started();

    Answer answer(cities, added);
    const bool inTime = answer.ReadUntil(fds[0], deadline);
    close(fds[0]);
    if (answer.Whole()) {
        // What it sent is all there is, whatever its end: its memory is given back
        // while this process goes on.
        ReapApart(child);
        return answer.Failure() ? *answer.Failure() : Result::Done();
    }
    kill(child, SIGKILL); // it may live on: it has not answered
    int status = 0;
    pid_t waited;
    do
        waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    const bool ended = waited == child;
    if (answer.Broken())
        return Damaged(file, "gave an answer out of its form");
    if (!inTime) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
        return Damaged(file, "did not end within " + std::to_string(ms) + " ms");
    }
    if (ended && WIFSIGNALED(status)) {
        const int number = WTERMSIG(status);
        return Damaged(file, "ended with signal " + std::to_string(number) + " (" +
                                 strsignal(number) + ")");
    }
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return Damaged(file, "ended with status " + std::to_string(WEXITSTATUS(status)));
    return Damaged(file, "ended without a whole answer");
}
