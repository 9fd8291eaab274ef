#pragma once
// The link between processes of this user that finds a top-level window of a
// registered class in another process and acts on it: a second start of the
// program restores or raises the first one's window.
//
// Each listening window owns a local socket in a directory only this user can
// enter ($XDG_RUNTIME_DIR/horalux, else /tmp/horalux-<uid>, mode 0700, refused
// when someone else owns it or others may enter it), named after the class
// (ASCII case ignored), the socket itself owner-only. A lock file beside it,
// held for as long as the window listens, tells a live owner from a socket left
// behind by a process that died: such a socket is removed and listened on anew.
//
// A request is one line of one word (and an argument), answered by one line:
//   ping -> ok      iconic -> yes | no      show <n> -> ok      raise -> ok
// Anything else is answered "?" and the connection closed.

#include <functional>
#include <memory>
#include <string>

// What the window does for requests from other processes; run on the UI thread.
struct InstanceLinkActions {
    std::function<bool()> isIconic;
    std::function<void(int showCommand)> show;
    std::function<void()> bringToTop;
};

class InstanceListener {
  public:
    virtual ~InstanceListener() = default; // stops listening, removes the socket
};

// Starts answering requests for `className`. nullptr when another live process
// (or another window of this one) already listens for that class, or when no
// private socket directory can be had.
std::unique_ptr<InstanceListener> ListenForInstances(const std::string& className,
                                                     InstanceLinkActions actions);

// A window of another process, reached through its socket. Each call waits a
// short while for the answer; a lost link answers false.
class InstanceRemote {
  public:
    explicit InstanceRemote(std::string socketPath) : path_(std::move(socketPath)) {}
    bool Alive() const;
    bool IsIconic() const;
    bool Show(int showCommand) const;
    bool BringToTop() const;

  private:
    std::string path_;
};

// The remote window listening for `className`, or nullptr when none answers.
std::unique_ptr<InstanceRemote> FindInstance(const std::string& className);

// Directory of the sockets (created on demand); empty when it is unsafe or cannot
// be made.
std::string InstanceSocketDirectory();
