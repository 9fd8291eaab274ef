// Sending is immediate and nests; posting queues in order; responses by message,
// control id and command id; default processing.
#include <algorithm>

#include "window_fixture.h"

using namespace fixture;

namespace {

constexpr unsigned kPing = WM_USER + 10;
constexpr unsigned kPong = WM_USER + 11;

class Echo : public TDlgWindow {
  public:
    explicit Echo(std::vector<std::string>* trace)
        : TDlgWindow(nullptr, "TESTFULL"), trace_(trace) {
        OnMessage(kPing, &Echo::Ping);
        OnMessage(kPong, &Echo::Pong);
        OnControl(kCombo, &Echo::ComboNote);
        OnCommand(150, &Echo::Command150);
    }
    void Ping(TMessage& m) {
        trace_->push_back("ping " + std::to_string(m.WParam));
        if (m.WParam < 3) // sent from inside a response, delivered before it returns
            m.Result = SendMessage(HWindow, kPing, m.WParam + 1, 0) + 1;
        trace_->push_back("ping done " + std::to_string(m.WParam));
    }
    void Pong(TMessage& m) {
        trace_->push_back("pong " + std::to_string(m.WParam));
        if (m.WParam == 1) // posted from a posted message: after those already queued
            PostMessage(HWindow, kPong, 9, 0);
    }
    void ComboNote(TMessage& m) {
        trace_->push_back("combo " + std::to_string(HIWORD(static_cast<std::uint64_t>(m.LParam))));
    }
    void Command150(TMessage&) { trace_->push_back("command 150"); }

  private:
    std::vector<std::string>* trace_;
};

class MessagesTest : public WindowTest {};

TEST_F(MessagesTest, SendIsDeliveredAtOnceAndNests) {
    std::vector<std::string> trace;
    Echo* w = Open(new Echo(&trace));
    trace.clear(); // the focus notification of the first control when it opened
    LRESULT r = SendMessage(w->HWindow, kPing, 0, 0);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"ping 0", "ping 1", "ping 2", "ping 3", "ping done 3",
                                        "ping done 2", "ping done 1", "ping done 0"}));
}

TEST_F(MessagesTest, PostedMessagesArriveLaterInTheOrderPosted) {
    std::vector<std::string> trace;
    Echo* w = Open(new Echo(&trace));
    trace.clear(); // the focus notification of the first control when it opened
    EXPECT_TRUE(PostMessage(w->HWindow, kPong, 1, 0));
    EXPECT_TRUE(PostMessage(w->HWindow, kPong, 2, 0));
    SendMessage(w->HWindow, kPing, 3, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"ping 3", "ping done 3"}));
    TestSupport::ProcessEvents();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"ping 3", "ping done 3", "pong 1", "pong 2", "pong 9"}));
}

TEST_F(MessagesTest, PostToADestroyedWindowIsDropped) {
    std::vector<std::string> trace;
    Echo* w = Open(new Echo(&trace));
    trace.clear(); // the focus notification of the first control when it opened
    HWND h = w->HWindow;
    EXPECT_TRUE(PostMessage(h, kPong, 2, 0));
    Forget(w);
    delete w;
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(PostMessage(h, kPong, 3, 0));
    TestSupport::ProcessEvents();
    EXPECT_TRUE(trace.empty());
}

TEST_F(MessagesTest, CommandsReachControlAndCommandResponses) {
    std::vector<std::string> trace;
    Echo* w = Open(new Echo(&trace));
    trace.clear(); // the focus notification of the first control when it opened
    // From a control (nonzero source word): the control's response, any code.
    SendMessage(w->HWindow, WM_COMMAND, kCombo, MAKELONG(7, CBN_KILLFOCUS));
    // From a menu (source 0).
    SendMessage(w->HWindow, WM_COMMAND, 150, 0);
    // A command id without a command response falls back to the control response.
    SendMessage(w->HWindow, WM_COMMAND, kCombo, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"combo 4", "command 150", "combo 0"}));
}

TEST_F(MessagesTest, DefaultProcessingOfADialogAnswersZero) {
    std::vector<std::string> trace;
    Echo* w = Open(new Echo(&trace));
    trace.clear(); // the focus notification of the first control when it opened
    HDC dc = GetDC(w->HWindow);
    EXPECT_EQ(SendMessage(w->HWindow, WM_CTLCOLOR, dc, MAKELONG(0, CTLCOLOR_DLG)), 0);
    ReleaseDC(w->HWindow, dc);
    EXPECT_EQ(SendMessage(w->HWindow, WM_USER + 99, 1, 2), 0);
}

// A derived class's binding replaces its base's for the same message.
class Base : public TDlgWindow {
  public:
    explicit Base(std::string* who) : TDlgWindow(nullptr, "TESTFULL"), who_(who) {
        OnMessage(kPing, &Base::Answer);
    }
    void Answer(TMessage&) { *who_ = "base"; }

  protected:
    std::string* who_;
};
class Derived : public Base {
  public:
    explicit Derived(std::string* who) : Base(who) { OnMessage(kPing, &Derived::Answer); }
    void Answer(TMessage&) { *who_ = "derived"; }
};

TEST_F(MessagesTest, DerivedResponseWins) {
    std::string who;
    Derived* w = Open(new Derived(&who));
    SendMessage(w->HWindow, kPing, 0, 0);
    EXPECT_EQ(who, "derived");
}

TEST_F(MessagesTest, TextsOfWindowsAndControls) {
    std::vector<std::string> trace;
    Echo* w = Open(new Echo(&trace));
    trace.clear(); // the focus notification of the first control when it opened
    EXPECT_EQ(TestSupport::WindowText(w->HWindow), "Full");
    SetWindowText(w->HWindow, "Albany, NY\r\n2:00PM");
    char buffer[8];
    EXPECT_EQ(GetWindowText(w->HWindow, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Albany,");
    EXPECT_EQ(TestSupport::WindowText(w->HWindow), "Albany, NY\r\n2:00PM");
    SetDlgItemText(w->HWindow, kText, "The time");
    char text[40];
    EXPECT_EQ(GetDlgItemText(w->HWindow, kText, text, sizeof text), 8);
    EXPECT_STREQ(text, "The time");
    EXPECT_EQ(GetDlgItemText(w->HWindow, 999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

} // namespace
