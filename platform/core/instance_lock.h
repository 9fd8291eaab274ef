#pragma once
// One process of this user per window class: a lock file and a local socket in a
// directory that only this user can enter.
//
// The directory is $XDG_RUNTIME_DIR/horalux when XDG_RUNTIME_DIR is this user's
// own, else $TMPDIR/horalux-<uid> ($TMPDIR absolute, else /tmp). It is used only
// when it is a real directory (no link) owned by this user that nobody else may
// enter and this process can write. When that name is someone else's (or open to
// others, a link, or read-only), a private directory made by mkdtemp beside it
// serves instead: the first such directory of ours that is found, so that every
// later start meets there too. A runtime directory where neither can be had
// gives way to the temporary one.
//
// Per class (ASCII case ignored) the directory holds "win-<class>.lock", locked
// (flock) by the process that holds the class for as long as it lives and
// holding that process's id, and the socket "win-<class>", on which the holder
// answers requests of one line (see the window layer's instance link). Both ends
// of a connection check that the other is this user.

#include <memory>
#include <string>

std::string InstanceSocketDirectory(); // created on demand; "" when none can be had
std::string InstanceSocketPath(const std::string& className); // "" when no directory

// A class held by this process: its lock and its listening socket.
class InstanceHold {
  public:
    InstanceHold(int lockFd, int listenFd, std::string path)
        : lockFd_(lockFd), listenFd_(listenFd), path_(std::move(path)) {}
    ~InstanceHold(); // removes the socket, closes it and lets go of the lock
    InstanceHold(const InstanceHold&) = delete;
    InstanceHold& operator=(const InstanceHold&) = delete;

    int ListenFd() const { return listenFd_; } // non-blocking
    const std::string& Path() const { return path_; }

  private:
    int lockFd_;
    int listenFd_;
    std::string path_;
};

enum class ClaimState {
    Ours,        // this process holds the class now
    Answering,   // another process holds it and answered
    Silent,      // another process holds it and did not answer in time
    Unavailable, // no private directory, or the lock or socket could not be made
};

struct InstanceClaim {
    ClaimState state = ClaimState::Unavailable;
    std::unique_ptr<InstanceHold> hold; // with Ours
    long holder = 0;                    // the holding process with Answering, Silent
};

// Takes the class for this process. When another process holds it, waits up to
// `waitMs` for that process to answer a ping (it may still be starting) or to let
// go of the lock (it may be ending, and then the class is taken after all).
InstanceClaim ClaimInstanceClass(const std::string& className, int waitMs);

// Sends one request line to the socket at `path` and gives the answer line
// (without its line end), or "" when there was no connection, the peer is not
// this user, or no whole line came within `waitMs`. The peer's process id goes
// to *peer when given.
std::string AskInstance(const std::string& path, const std::string& request, int waitMs,
                        long* peer = nullptr);

// The next waiting connection of this user on a listening socket, non-blocking,
// or -1 when none waits. Connections of other users are closed unanswered.
int AcceptInstancePeer(int listenFd);
