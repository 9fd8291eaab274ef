// Message boxes without a screen: queued answers, the record, the presenter, beeps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/message_box.h"

namespace {

// Keeps its own copies of the strings, so a record does not depend on the caller's pointers after
// the call.
struct PresenterCall {
    std::string text;
    std::string caption;
    unsigned type;
};
// The fakes are plain functions with no object to hold their state, so they record into globals,
// which Reset empties between tests.
std::vector<PresenterCall> g_presented;
std::vector<int> g_beeped;

// A std::string cannot be built from a null pointer, so MessageBox must have turned a null caption
// into "" before it calls this. IDYES differs from the queued answers and from the answers given
// without a presenter, which shows who replied.
int FakePresenter(HWND, const char* text, const char* caption, unsigned type) {
    g_presented.push_back({text, caption, type});
    return IDYES;
}
void FakeBeep(int type) {
    g_beeped.push_back(type);
}

class MessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The responder and both presenters are shared by all tests in the process, so they are reset
    // before and after each one. Passing nullptr uninstalls a presenter.
    static void Reset() {
        MessageBoxResponder::Clear();
        SetMessageBoxPresenter(nullptr);
        SetBeepPresenter(nullptr);
        g_presented.clear();
        g_beeped.clear();
    }
};

TEST_F(MessageBoxTest, QueuedAnswersComeFirstAndEveryBoxIsRecorded) {
    // A made-up handle that this test merely compares with the recorded owner.
    auto* owner = reinterpret_cast<HWND>(0x1234);
    SetMessageBoxPresenter(&FakePresenter);
    // Answers are used up in order: the first box gets IDNO, the second IDCANCEL, and the third
    // finds the queue empty and goes to the presenter.
    MessageBoxResponder::Answer({IDNO, IDCANCEL});
    EXPECT_EQ(MessageBox(owner, "Save edits and settings?", "", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "second", "Cap", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_TRUE(g_presented.empty()) << "an answered box was shown";
    EXPECT_EQ(MessageBox(nullptr, "third", nullptr, MB_OK), IDYES); // the presenter's answer
    ASSERT_EQ(g_presented.size(), 1u);
    EXPECT_EQ(g_presented[0].text, "third");
    EXPECT_EQ(g_presented[0].caption, "");

    const auto& shown = MessageBoxResponder::Shown();
    // Boxes answered from the queue are recorded just like the one the presenter showed.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].owner, owner);
    EXPECT_EQ(shown[0].text, "Save edits and settings?");
    EXPECT_EQ(shown[0].caption, "");
    EXPECT_EQ(shown[0].type, MB_YESNOCANCEL);
    EXPECT_EQ(shown[1].caption, "Cap");
    EXPECT_EQ(shown[2].type, MB_OK);

    MessageBoxResponder::Clear();
    EXPECT_TRUE(MessageBoxResponder::Shown().empty());
}

TEST_F(MessageBoxTest, WithoutPresenterTheBoxAnswersAsEscapeWould) {
    MessageBoxResponder::Answer({IDYES});
    // If the answer were still queued, the first case would get IDYES instead of IDCANCEL.
    MessageBoxResponder::Clear(); // forgets the queued answer too
    struct Case {
        unsigned type;
        // A box with only an OK button still answers IDCANCEL. MB_YESNO has no Cancel to fall back
        // on and answers IDNO.
        int expected;
    } cases[] = {{MB_YESNOCANCEL, IDCANCEL}, {MB_OK, IDCANCEL}, {MB_YESNO, IDNO}};
    for (const auto& c : cases)
        EXPECT_EQ(MessageBox(nullptr, "Stream error", "", c.type), c.expected) << c.type;
    EXPECT_EQ(MessageBoxResponder::Shown().size(), 3u);
}

TEST_F(MessageBoxTest, BeepsAreCountedAndPassedOn) {
    // With no presenter set the beep is still counted, but nothing is passed on. That is why the
    // count reaches 3 while g_beeped holds just the later two.
    MessageBeep(-1);
    EXPECT_EQ(MessageBoxResponder::Beeps(), 1);
    SetBeepPresenter(&FakeBeep);
    MessageBeep(-1);
    MessageBeep(0);
    EXPECT_EQ(MessageBoxResponder::Beeps(), 3);
    EXPECT_EQ(g_beeped, (std::vector<int>{-1, 0}));
    MessageBoxResponder::Clear();
    EXPECT_EQ(MessageBoxResponder::Beeps(), 0);
}

} // namespace
