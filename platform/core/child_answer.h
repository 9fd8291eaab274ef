#pragma once
// Work done by a process of its own, whose answer (a text) this process takes
// when it is ready. The child is a fork of this process: it starts with this
// process's memory as it is and waits; when this process first asks for the
// answer it runs the work, writes the work's text to a pipe and ends without
// running exit handlers. So the fork can come early, while this process runs
// one thread, and the work later, once this process has done what must come
// first. What the work costs in memory, and a fault of a library it loads, stay
// in the child; a child whose parent ends goes with it.
//
// Fork only while this process runs one thread (before any other starts): a
// child of a process with other threads could meet a lock one of them held.
// The child keeps standard input, output and error and closes every other
// descriptor it inherited (instance locks and sockets stay this process's).

#include <functional>
#include <string>
#include <sys/types.h>

class ChildAnswer {
  public:
    enum class State {
        None,    // no child was started (or it was ended)
        Working, // the child waits or works: it has not written its whole answer yet
        Ready,   // it wrote its answer and ended with status 0: Text() holds it
        Failed   // it ended otherwise (a signal, another status), or could not be read
    };

    // The largest answer taken; a child that writes more has failed.
    static constexpr std::size_t kLimit = 16 * 1024 * 1024;

    ChildAnswer() = default;
    // Ends a child still at work.
    ~ChildAnswer() { End(); }
    ChildAnswer(const ChildAnswer&) = delete;
    ChildAnswer& operator=(const ChildAnswer&) = delete;

    // Makes the child for `work` (ending one made before); false, with nothing
    // made, when no pipe or process could be made.
    bool Start(const std::function<std::string()>& work);
    // Lets the child begin its work where it has not yet, then takes what it
    // has written so far without waiting, or with `wait` until it has ended;
    // gives the state after that.
    State Poll(bool wait);
    State Current() const { return state_; }
    const std::string& Text() const { return text_; }
    // Kills a child still at work and collects every child started; the state
    // goes back to None and the text is dropped.
    void End();

  private:
    // The child's end: its status collected, the pipe closed.
    State Ended(bool clean);

    pid_t pid_ = -1;
    int fd_ = -1;
    int go_ = -1; // the child begins when this is written or closed
    std::string text_;
    State state_ = State::None;
};
