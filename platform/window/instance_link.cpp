// Serving the instance socket on the event loop: a socket notifier for the
// listening socket and one for each peer, each peer with its own deadline.
#include "platform/window/instance_link.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/core/ascii_case.h"

namespace {

constexpr int kAnswerWaitMs = 2000;  // a live window answers at once
constexpr int kRequestWaitMs = 3000; // a peer that sends no line is dropped
// Limit on a request without its newline: 64 bytes may still wait for one, a 65th without it gets
// "?".
constexpr std::size_t kMaxLine = 64;

class Listener;

// Classes of this process: the claim (held for good, or by a listener) and the
// listener answering on it.
struct ClassEntry {
    // The listener watches this hold's descriptor without owning it, so the hold must stay here
    // for as long as `listener` is set.
    std::unique_ptr<InstanceHold> hold;
    bool forLife = false;
    Listener* listener = nullptr;
};
// Built on first use. Map nodes do not move, so an entry stays in place while other classes come
// and go.
std::map<std::string, ClassEntry>& Classes() {
    static std::map<std::string, ClassEntry> classes;
    return classes;
}

// Names that differ only in ASCII case share one entry; the claim itself is still asked for with
// the name as given.
std::string Key(const std::string& className) {
    return AsciiFolded(className);
}

// Carriage return counts as a blank, so "ping\r" still gives the one word "ping". A blank line
// gives no words.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// One connection: reads a line, answers it, closes.
class Peer : public QObject {
  public:
    // The deadline runs from the accept and is not restarted by data: a peer sending one byte a
    // second is still dropped after 3000 ms.
    Peer(int fd, QObject* parent) : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read) {
        timeout_.setSingleShot(true);
        connect(&timeout_, &QTimer::timeout, this, [this] { End(); });
        timeout_.start(kRequestWaitMs);
    }
    // The peer owns its descriptor. The notifier goes quiet first, so that the event loop never
    // watches a closed descriptor.
    ~Peer() override {
        notifier_.setEnabled(false);
        ::close(fd_);
    }
    QSocketNotifier& Notifier() { return notifier_; }
    int Fd() const { return fd_; }
    std::string& Line() { return line_; }

    // One attempt that does not block: the UI thread must not wait for a peer that is slow to
    // read, and the connection ends whatever the result.
    void Reply(const std::string& answer) {
        std::string text = answer + "\n";
        // A peer that went away meanwhile costs nothing (no SIGPIPE).
        (void)::send(fd_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        End();
    }
    // Runs inside slots of this object's own timer and notifier, hence deleteLater instead of
    // delete. Both are stopped at once so that neither fires again before the deletion.
    void End() {
        notifier_.setEnabled(false);
        timeout_.stop();
        deleteLater();
    }

  private:
    int fd_;
    QSocketNotifier notifier_;
    QTimer timeout_;
    std::string line_;
};

class Listener : public InstanceListener {
  public:
    Listener(std::string key, InstanceHold& hold, InstanceLinkActions actions)
        : key_(std::move(key)), actions_(std::move(actions)),
          notifier_(hold.ListenFd(), QSocketNotifier::Read) {
        listenFd_ = hold.ListenFd();
        // One activation may stand for several waiting connections, so all are accepted until no
        // descriptor comes back.
        QObject::connect(&notifier_, &QSocketNotifier::activated, &peers_, [this] {
            for (int fd = AcceptInstancePeer(listenFd_); fd >= 0;
                 fd = AcceptInstancePeer(listenFd_))
                Serve(fd);
        });
    }

    // The notifier is silenced before the entry goes, since erasing the entry destroys the hold
    // whose descriptor it watches. If ClaimInstance was called while this listener lived, forLife
    // is set and the entry stays, ready for another listener.
    ~Listener() override {
        notifier_.setEnabled(false);
        auto it = Classes().find(key_);
        if (it == Classes().end())
            return;
        it->second.listener = nullptr;
        if (!it->second.forLife)
            Classes().erase(it); // the claim was the listener's: it ends here
    }

  private:
    // A request may arrive in pieces, so they gather in the peer's own line until a newline ends
    // it or it grows too long.
    void Serve(int fd) {
        auto* peer = new Peer(fd, &peers_);
        QObject::connect(&peer->Notifier(), &QSocketNotifier::activated, peer, [this, peer] {
            std::string& line = peer->Line();
            char chunk[kMaxLine + 1];
            // Asks for no more than brings the line to 65 bytes. A longer wait happens only at 64
            // or fewer, so the length asked for is at least 1 and a result of 0 can only mean that
            // the peer closed.
            ssize_t n = ::recv(peer->Fd(), chunk, kMaxLine + 1 - line.size(), 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                return;
            if (n <= 0) {
                peer->End();
                return;
            }
            line.append(chunk, static_cast<std::size_t>(n));
            std::size_t end = line.find('\n');
            if (end == std::string::npos && line.size() <= kMaxLine)
                return;
            // Only the text before the first newline is answered; bytes after it are dropped with
            // the connection.
            peer->Reply(end == std::string::npos ? "?" : Answer(line.substr(0, end)));
        });
    }

    // The word count must fit as well as the verb: "ping" gives "ok", "ping now" gives "?". Verbs
    // are matched in lower case only.
    std::string Answer(const std::string& request) {
        std::vector<std::string> words = Words(request);
        if (words.empty())
            return "?";
        const std::string& verb = words.front();
        if (verb == "ping" && words.size() == 1)
            return "ok";
        if (verb == "iconic" && words.size() == 1)
            return actions_.isIconic && actions_.isIconic() ? "yes" : "no";
        if (verb == "raise" && words.size() == 1) {
            if (actions_.bringToTop)
                actions_.bringToTop();
            return "ok";
        }
        // One or two digits and no sign, so atoi cannot overflow: "show 9" is carried out, while
        // "show 12", "show -1" and "show 100" give "?".
        if (verb == "show" && words.size() == 2 && words[1].size() <= 2 &&
            words[1].find_first_not_of("0123456789") == std::string::npos) {
            int command = std::atoi(words[1].c_str());
            if (command <= 11) {
                if (actions_.show)
                    actions_.show(command);
                return "ok";
            }
        }
        return "?";
    }

    std::string key_;
    InstanceLinkActions actions_;
    int listenFd_ = -1;
    QObject peers_; // parent of the open connections, which end with it
    QSocketNotifier notifier_;
};

} // namespace

ClaimState ClaimInstance(const std::string& className, long* holder) {
    std::string key = Key(className);
    auto it = Classes().find(key);
    // Held already, perhaps only by a listener: the claim is now kept beyond that listener.
    // *holder is left untouched on this path.
    if (it != Classes().end()) {
        it->second.forLife = true;
        return ClaimState::Ours;
    }
    InstanceClaim claim = ClaimInstanceClass(className, kInstanceAnswerWaitMs);
    if (holder)
        *holder = claim.holder;
    // An entry is made only for a claim that succeeded; otherwise FindInstance would take another
    // process's class for ours.
    if (claim.state == ClaimState::Ours) {
        ClassEntry& entry = Classes()[key];
        entry.hold = std::move(claim.hold);
        entry.forLife = true;
    }
    return claim.state;
}

std::unique_ptr<InstanceListener> ListenForInstances(const std::string& className,
                                                     InstanceLinkActions actions) {
    std::string key = Key(className);
    auto it = Classes().find(key);
    if (it == Classes().end()) {
        InstanceClaim claim = ClaimInstanceClass(className, 0);
        if (claim.state != ClaimState::Ours)
            return nullptr;
        // forLife stays false here, which makes the listener's destructor give the claim up.
        it = Classes().emplace(key, ClassEntry{}).first;
        it->second.hold = std::move(claim.hold);
    } else if (it->second.listener) {
        return nullptr;
    }
    auto listener = std::make_unique<Listener>(key, *it->second.hold, std::move(actions));
    // A plain pointer, as the caller owns the listener; its destructor clears this again.
    it->second.listener = listener.get();
    return listener;
}

std::unique_ptr<InstanceRemote> FindInstance(const std::string& className) {
    if (Classes().count(Key(className)))
        return nullptr; // ours: asking would wait for ourselves
    std::string path = InstanceSocketPath(className);
    // Without a socket at the path the search ends here, with no wait for an answer. lstat does
    // not follow a symbolic link, so a link to a socket is refused too.
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return nullptr;
    auto remote = std::make_unique<InstanceRemote>(path);
    return remote->Alive() ? std::move(remote) : nullptr;
}

bool InstanceRemote::Alive() const {
    return AskInstance(path_, "ping", kAnswerWaitMs) == "ok";
}
// False may also mean that no answer came, so it does not prove that the window is open at full
// size.
bool InstanceRemote::IsIconic() const {
    return AskInstance(path_, "iconic", kAnswerWaitMs) == "yes";
}
// True means the request was accepted; a holder without a `show` action answers "ok" too. A
// command above 11 comes back false.
bool InstanceRemote::Show(int showCommand) const {
    return AskInstance(path_, "show " + std::to_string(showCommand), kAnswerWaitMs) == "ok";
}
bool InstanceRemote::BringToTop() const {
    return AskInstance(path_, "raise", kAnswerWaitMs) == "ok";
}
