#pragma once
// The link between processes of this user that finds a top-level window of a
// registered class in another process and acts on it: a second start of the
// program restores or raises the first one's window (instance_link.cpp).
//
// The lock and the socket of a class are platform/core's instance lock. A class
// is claimed either for the rest of the process's life (ClaimInstance, the first
// thing a program does that must run once per user) or by the listener of a
// window. The holder answers requests on its socket, on the event loop:
//   ping -> ok      iconic -> yes | no      show <n> -> ok      raise -> ok
// Anything else is answered "?" and the connection closed; a peer that sends no
// whole line is dropped after a few seconds.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/instance_lock.h"

// What the window does for requests from other processes; run on the UI thread.
struct InstanceLinkActions {
    std::function<bool()> isIconic;
    std::function<void(int showCommand)> show;
    std::function<void()> bringToTop;
};

// How long a second start waits for the holder of a class to answer.
inline constexpr int kInstanceAnswerWaitMs = 5000;

// Claims `className` for this process until it ends (see ClaimInstanceClass;
// the wait is kInstanceAnswerWaitMs). Asked again, gives Ours at once when this
// process holds it. With Answering and Silent, *holder is the holding process.
ClaimState ClaimInstance(const std::string& className, long* holder = nullptr);

class InstanceListener {
  public:
    virtual ~InstanceListener() = default; // stops answering
};

// Starts answering requests for `className`, on the class this process claimed,
// else on a claim of its own that ends with the listener. nullptr when another
// live process (or another window of this one) already listens for that class,
// or when no private socket directory can be had.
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

// The remote window listening for `className`, or nullptr when none answers (or
// this process holds the class itself).
std::unique_ptr<InstanceRemote> FindInstance(const std::string& className);
