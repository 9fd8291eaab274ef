// The About box: what it shows, and Escape and Enter closing it without any
// other effect.

#include "dialog_fixture.h"
#include "dialogs/about_dialog.h"

namespace {

using AboutDialogTest = DialogTest;

// The About box, counting the close requests (WM_CLOSE) that reach it.
class CountingAbout : public TAboutDialog {
  public:
    // The count is kept in the test's own variable, so it can be read after Run returns without
    // touching the dialog.
    CountingAbout(TWindowsObject* parent, int& closeRequests) : TAboutDialog(parent) {
        // The request is counted and then passed on, because the default handling is what closes
        // the box. If it were swallowed, the box would stay open until the fixture's guard ended
        // it after 30 seconds.
        OnMessage(WM_CLOSE, [this, &closeRequests](TMessage& msg) {
            ++closeRequests;
            DefWndProc(msg);
        });
    }
};

TEST_F(AboutDialogTest, ShowsNameVersionAndPurpose) {
    Run(new TAboutDialog(&Parent()), [](HWND dialog) {
        EXPECT_EQ(TestSupport::WindowText(dialog), "About Horalux");
        std::string text = TestSupport::WindowText(GetDlgItem(dialog, kAboutTextId));
        EXPECT_NE(text.find("Horalux"), std::string::npos) << text;
        EXPECT_NE(text.find("4.0"), std::string::npos) << text;
        EXPECT_NE(text.find("time anywhere in the world"), std::string::npos) << text;
        EXPECT_EQ(TestSupport::WindowText(GetDlgItem(dialog, kAboutTaglineId)),
                  "A World Timepiece Utility for Windows");
        // The steps have to close the box themselves, or the modal loop would go on running.
        PressKey(dialog, VK_RETURN);
    });
}

TEST_F(AboutDialogTest, EscapeAndEnterCloseTheBoxAndChangeNothing) {
    struct Case {
        const char* what;
        int key;
        int result;
        int closeRequests; // Escape closes through a posted close request
    };
    const Case cases[] = {
        {"Escape", VK_ESCAPE, IDCANCEL, 1},
        {"Enter", VK_RETURN, IDOK, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These differ from the fixture's 8, 0 and false, so a box that put the starting settings
        // back would be noticed. They are set before Select, which draws the line compared later.
        GMTAdjust = -5;
        GMTAdjustMinutes = -30;
        DSTActive = true;
        LinkedParent& parent = Parent();
        // Index 1 is Albany, NY, the second location the fixture adds.
        parent.Select(1, kNameFirstEntry);
        const std::string line = parent.DisplayLine();
        int closeRequests = 0;
        int result = Run(new CountingAbout(&parent, closeRequests),
                         [&](HWND dialog) { PressKey(dialog, c.key); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(closeRequests, c.closeRequests);
        EXPECT_EQ(parent.DisplayLine(), line);
        // Two empty lines would also compare equal above; this makes sure that the line really
        // names the location.
        EXPECT_TRUE(parent.Shows("Albany, NY")) << parent.DisplayLine();
        EXPECT_EQ(parent.SelectedLocation(), 1);
        EXPECT_EQ(GMTAdjust, -5);
        EXPECT_EQ(GMTAdjustMinutes, -30);
        EXPECT_TRUE(DSTActive);
        EXPECT_EQ(List().Count(), 5);
    }
}

TEST_F(AboutDialogTest, CommandTwoPostsACloseRequest) {
    // Command 2 itself leaves the box open; the WM_CLOSE it posts ends it.
    int closeRequests = 0;
    // Starts at -1, a value no count can have, so steps that never ran cannot pass for a count of
    // 0.
    int requestsRightAfter = -1;
    int result = Run(new CountingAbout(&Parent(), closeRequests), [&](HWND dialog) {
        // SendMessage returns only when the command has been handled, while a posted message waits
        // for the modal loop. A count of 0 here and 1 after Run therefore shows that WM_CLOSE was
        // posted, not sent.
        LRESULT answer = SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(answer, 0);
        requestsRightAfter = closeRequests;
    });
    EXPECT_EQ(requestsRightAfter, 0);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
