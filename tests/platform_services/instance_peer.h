#pragma once
// The other process of the instance tests: this test program started again with
// kInstancePeerFlag and a mode. It reports on standard output, one line a fact.
//
//   serve <class>   a Horalux already running: an application whose main window
//                   has class <class>; prints "ready iconic=<0|1>" once it
//                   listens, "size <kind>" for each WM_SIZE, and ends when its
//                   parent test is gone (or after a minute).
//   find <class>    a second start: looks for the window of class <class>; if
//                   minimised restores it and prints "restored", else brings it
//                   to the top and prints "raised"; "none" (exit 3) if there is none.

#include <string>
#include <vector>

inline constexpr const char* kInstancePeerFlag = "--instance-peer";

int RunInstancePeer(int argc, char** argv);

// The peer as the test sees it: started with extra environment settings, read
// line by line while the test keeps its own event loop going (the peer may be
// waiting for this process's windows to answer).
class PeerProcess {
  public:
    PeerProcess(std::vector<std::string> args, std::vector<std::string> env = {});
    ~PeerProcess(); // kills the peer if it still runs
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // The next line of output, or "" when none came within `milliseconds`.
    std::string ReadLine(int milliseconds = 10000);
    // The exit status, or -1 when the peer did not end within `milliseconds`.
    int Wait(int milliseconds = 10000);
    void Kill(int signal);
    int Signal(int signal); // kill(2) on the peer, which runs on
    int Pid() const { return pid_; }

  private:
    int pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};
