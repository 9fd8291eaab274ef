// The help window: what WinHelp shows, the keys and clicks it answers, the
// missing file, and the recorder that stands in for it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/window/help.h"
#include "platform/window/test_accessible.h"
#include "platform/window/test_support.h"
#include "tests/support/scratch_dir.h"

namespace {

// Sends WinHelp requests for a small help file and reads the result back through HelpViewerProbe:
// the caption, the chosen row, the page text and what a screen reader is told. Row 0 is the
// contents page and the topics follow in file order, which is what the row numbers in the tests
// rest on. The window and the recorder are shared by the whole process, so the fixture closes one
// and stops the other after each test. A file that is missing, unreadable or too large still
// counts as answered, with the report in the window, while a malformed request returns false and
// opens nothing.
constexpr const char* kFile = "SVCHELP.HLP";
// The first line is the title, and the text up to the first "==" belongs to the contents page. A
// topic starts with "== id: title" and may have keywords and a context number; [[dst|the rules]]
// links to the topic dst and shows "the rules". The rows are searching 1, dst 2 and menu 3, so
// moving a topic here changes the numbers expected below.
constexpr const char* kText = "Sample Help\n"
                              "Welcome to the sample.\n"
                              "\n"
                              "== searching: Finding a location\n"
                              "keywords: search\n"
                              "Type the beginning of a name.\n"
                              "See [[dst|the rules]].\n"
                              "\n"
                              "== dst: Daylight saving rules\n"
                              "keywords: summer time\n"
                              "context: 40\n"
                              "Clocks go forward in spring.\n"
                              "\n"
                              "== menu: The window menu\n"
                              "Alt+Space opens it.\n";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class HelpViewer : public ::testing::Test {
  protected:
    // Written anew for each test, because some tests replace the file or take away its
    // permissions.
    void SetUp() override { ScratchDir::WriteFile(temp_.Path() + "/" + kFile, kText); }
    // googletest runs this after a failed ASSERT too, so a test that stops halfway leaves no open
    // window or running recorder to the next one.
    void TearDown() override {
        HelpViewerProbe::Close();
        HelpRecorder::Stop();
    }
    // As a member it is made before SetUp and removed after TearDown, so the directory is still
    // there while the window closes.
    ScratchDir temp_{"profile"};
};

TEST_F(HelpViewer, IndexShowsTheContentsPage) {
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_INDEX, 1));
    ASSERT_TRUE(HelpViewerProbe::IsOpen());
    EXPECT_EQ(HelpViewerProbe::Caption(), "Sample Help");
    // "Contents" is not in the file: the viewer puts it in front of the three topics.
    EXPECT_EQ(HelpViewerProbe::ListedTopics(),
              (std::vector<std::string>{"Contents", "Finding a location", "Daylight saving rules",
                                        "The window menu"}));
    EXPECT_EQ(HelpViewerProbe::CurrentRow(), 0);
    std::string page = HelpViewerProbe::PageText();
    EXPECT_TRUE(Contains(page, "Welcome to the sample.")) << page;
    // The opening text names no topics; the titles are on the page because the viewer lists them
    // there as links.
    EXPECT_TRUE(Contains(page, "Daylight saving rules")) << page;
    EXPECT_TRUE(Contains(page, "The window menu")) << page;
}

TEST_F(HelpViewer, KeyAndContextOpenTheirTopic) {
    // A key may be a topic's id ("dst"), a keyword in any case ("SUMMER TIME" for "summer time")
    // or a title. A key or number that matches nothing shows the contents page, row 0, with a
    // note.
    struct Case {
        unsigned command;
        unsigned long data;
        int row;
        const char* text;
    } cases[] = {
        {HELP_KEY, HelpKey("dst"), 2, "Clocks go forward in spring."},
        {HELP_KEY, HelpKey("SUMMER TIME"), 2, "Clocks go forward in spring."},
        {HELP_KEY, HelpKey("The window menu"), 3, "Alt+Space opens it."},
        {HELP_CONTEXT, 40, 2, "Clocks go forward in spring."},
        {HELP_KEY, HelpKey("nope"), 0, "There is no topic \"nope\" in this help file."},
        {HELP_CONTEXT, 7, 0, "There is no topic number 7 in this help file."},
    };
    // The window stays open between the cases, so each request after the first must move a window
    // already showing a page, as from row 2 for context 40 to row 0 for "nope".
    for (const Case& c : cases) {
        ASSERT_TRUE(WinHelp(nullptr, kFile, c.command, c.data));
        EXPECT_EQ(HelpViewerProbe::CurrentRow(), c.row) << c.text;
        EXPECT_TRUE(Contains(HelpViewerProbe::PageText(), c.text)) << c.text << "\n"
                                                                   << HelpViewerProbe::PageText();
    }
}

TEST_F(HelpViewer, KeyboardMovesThroughTopicsAndEscapeCloses) {
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_INDEX, 1));
    // The topic list has the focus when the window opens, so two presses go from row 0 to row 2
    // without a Tab first.
    HelpViewerProbe::PressKey(VK_DOWN);
    HelpViewerProbe::PressKey(VK_DOWN);
    EXPECT_EQ(HelpViewerProbe::CurrentRow(), 2);
    EXPECT_TRUE(Contains(HelpViewerProbe::PageText(), "Clocks go forward"));
    HelpViewerProbe::PressKey(VK_UP);
    EXPECT_EQ(HelpViewerProbe::CurrentRow(), 1);
    EXPECT_TRUE(Contains(HelpViewerProbe::PageText(), "Type the beginning"));
    // Escape closes from the page as well as from the list.
    HelpViewerProbe::PressKey(VK_TAB);
    HelpViewerProbe::PressKey(VK_ESCAPE);
    TestSupport::ProcessEvents();
    EXPECT_FALSE(HelpViewerProbe::IsOpen());
}

// With the keyboard alone: Tab goes from the topic list to the page and on from
// link to link, each heard by its name; Enter follows the one it is on.
TEST_F(HelpViewer, TabReachesEveryLinkAndEnterFollowsIt) {
    // Recording starts before the window opens, so the events may include the focus reaching the
    // list and the page; the filter further down drops those.
    TestSupport::RecordAccessibleEvents();
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_INDEX, 1));
    HelpViewerProbe::Accessibility reader = HelpViewerProbe::ReadAccessibility();
    EXPECT_EQ(reader.listName, "Topics");
    EXPECT_EQ(reader.pageRole, "document");
    EXPECT_EQ(reader.pageName, "Sample Help");
    EXPECT_TRUE(Contains(reader.pageText, "Welcome to the sample.")) << reader.pageText;
    const std::vector<std::string> links = {"Finding a location", "Daylight saving rules",
                                            "The window menu"};
    EXPECT_EQ(reader.links, links);
    // -1 means that no link has the focus.
    EXPECT_EQ(reader.focusedLink, -1);
    std::vector<std::string> focused;
    // At most four presses for three links, since the first Tab may land on the page itself and
    // give -1. The limit makes a Tab that gets stuck fail the comparison below instead of looping
    // for ever.
    for (std::size_t i = 0; i < links.size() + 1 && focused.size() < links.size(); ++i) {
        HelpViewerProbe::PressKey(VK_TAB);
        TestSupport::ProcessEvents();
        const int at = HelpViewerProbe::ReadAccessibility().focusedLink;
        if (at >= 0)
            focused.push_back(links[static_cast<std::size_t>(at)]);
    }
    EXPECT_EQ(focused, links);
    std::vector<std::string> heard;
    // The rfind at position 0 is a test for the prefix, and substr(7) cuts off the seven
    // characters of "focus: ". What is left should be the link names in Tab order.
    for (const std::string& e : TestSupport::AccessibleEvents())
        if (e.rfind("focus: ", 0) == 0 && e != "focus: Topics" && e != "focus: Sample Help")
            heard.push_back(e.substr(7));
    EXPECT_EQ(heard, links);
    // The loop stopped on the third link, "The window menu", so Enter leads to row 3.
    HelpViewerProbe::PressKey(VK_RETURN);
    TestSupport::ProcessEvents();
    EXPECT_EQ(HelpViewerProbe::CurrentRow(), 3);
    EXPECT_EQ(HelpViewerProbe::ReadAccessibility().pageName, "The window menu");
    TestSupport::StopRecordingAccessibleEvents();
}

// A reader's own action on a link follows it, as Enter does.
TEST_F(HelpViewer, AReadersActionFollowsALink) {
    // "search" is a keyword of the first topic, the one whose text holds a link.
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_KEY, HelpKey("search")));
    const HelpViewerProbe::Accessibility reader = HelpViewerProbe::ReadAccessibility();
    EXPECT_EQ(reader.pageName, "Finding a location");
    // The reader hears the label, not the id "dst" behind it. Link 0 is followed next, so the test
    // stops here if the list differs.
    ASSERT_EQ(reader.links, std::vector<std::string>{"the rules"});
    ASSERT_TRUE(HelpViewerProbe::FollowAccessibleLink(0));
    TestSupport::ProcessEvents();
    EXPECT_EQ(HelpViewerProbe::CurrentRow(), 2);
    EXPECT_EQ(HelpViewerProbe::ReadAccessibility().pageName, "Daylight saving rules");
    // The page now shown has no links in its text, so there is nothing at index 1 and the call
    // says so.
    EXPECT_FALSE(HelpViewerProbe::FollowAccessibleLink(1));
}

TEST_F(HelpViewer, MouseChoosesTopicsAndFollowsLinks) {
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_INDEX, 1));
    HelpViewerProbe::ClickTopic(1);
    EXPECT_EQ(HelpViewerProbe::CurrentRow(), 1);
    ASSERT_TRUE(HelpViewerProbe::ClickLink("the rules"));
    EXPECT_EQ(HelpViewerProbe::CurrentRow(), 2);
    EXPECT_TRUE(Contains(HelpViewerProbe::PageText(), "Clocks go forward"));
    EXPECT_FALSE(HelpViewerProbe::ClickLink("no such link"));
    // Back to the contents page, because the link clicked next is one of its topic entries.
    HelpViewerProbe::ClickTopic(0);
    ASSERT_TRUE(HelpViewerProbe::ClickLink("The window menu")); // from the contents page
    EXPECT_EQ(HelpViewerProbe::CurrentRow(), 3);
}

TEST_F(HelpViewer, OneWindowFollowsEachRequestAndQuitCloses) {
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_KEY, HelpKey("menu")));
    // The file changes while the window is open. The same request made again must show the new
    // title and text, so the viewer may not keep what it read the first time.
    ScratchDir::WriteFile(temp_.Path() + "/" + kFile, "Edited Help\n== menu: Menu\nNew text.\n");
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_KEY, HelpKey("menu")));
    EXPECT_EQ(HelpViewerProbe::Caption(), "Edited Help");
    EXPECT_TRUE(Contains(HelpViewerProbe::PageText(), "New text."));
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_QUIT, 0));
    // Checked without processing events first: HELP_QUIT has closed the window by the time it
    // returns.
    EXPECT_FALSE(HelpViewerProbe::IsOpen());
    EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0)); // nothing open: still fine
}

TEST_F(HelpViewer, MissingFileIsReportedInTheHelpWindow) {
    // WinHelp succeeds although the file is missing, as the report in the window is the answer to
    // the request.
    ASSERT_TRUE(WinHelp(nullptr, "NOSUCH.HLP", HELP_INDEX, 1));
    ASSERT_TRUE(HelpViewerProbe::IsOpen());
    std::string page = HelpViewerProbe::PageText();
    EXPECT_TRUE(Contains(page, "The help file NOSUCH.HLP could not be found.")) << page;
    EXPECT_TRUE(Contains(page, temp_.Path())) << page; // where it looked
    EXPECT_TRUE(Contains(page, temp_.Profile())) << page;
    // A topic request for a missing file shows the same report.
    ASSERT_TRUE(WinHelp(nullptr, "NOSUCH.HLP", HELP_KEY, HelpKey("dst")));
    EXPECT_TRUE(Contains(HelpViewerProbe::PageText(), "could not be found"));
    // Then a good file replaces the report.
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_INDEX, 1));
    // The report must not linger once the same window shows a file that was found.
    EXPECT_FALSE(Contains(HelpViewerProbe::PageText(), "could not be found"));
}

TEST_F(HelpViewer, UnreadableFileIsReportedInTheHelpWindow) {
    // The permission bits do not stop root from reading, so mode 0 would not make the file
    // unreadable and the report would never come.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    std::string path = temp_.Path() + "/" + kFile;
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_INDEX, 1));
    EXPECT_TRUE(Contains(HelpViewerProbe::PageText(), "could not be read"));
}

TEST_F(HelpViewer, OversizedFileIsReportedInTheHelpWindow) {
    // 5 MiB, or 5,242,880 bytes, is over the viewer's limit; the report must appear in place of
    // the text.
    ScratchDir::WriteFile(temp_.Path() + "/" + kFile, std::string(5 * 1024 * 1024, 'x'));
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_INDEX, 1));
    EXPECT_TRUE(Contains(HelpViewerProbe::PageText(), "is too large to show"));
}

TEST_F(HelpViewer, BadRequestsAreRefused) {
    // A null file name is refused for HELP_INDEX, although HELP_QUIT accepts one.
    EXPECT_FALSE(WinHelp(nullptr, nullptr, HELP_INDEX, 1));
    EXPECT_FALSE(WinHelp(nullptr, kFile, 0x0099, 0));
    // HELP_KEY takes its key string through the data argument, so 0 means there is no key to look
    // up.
    EXPECT_FALSE(WinHelp(nullptr, kFile, HELP_KEY, 0));
    EXPECT_FALSE(HelpViewerProbe::IsOpen());
}

TEST_F(HelpViewer, RecorderRecordsInsteadOfShowing) {
    HelpRecorder::Start();
    // A made-up handle is enough, as it is only compared with the recorded one.
    HWND owner = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x1234));
    std::string key = "daylight-saving";
    EXPECT_TRUE(WinHelp(owner, "ZONEBOOK.HLP", HELP_INDEX, 1));
    EXPECT_TRUE(WinHelp(owner, "ZONEBOOK.HLP", HELP_KEY, HelpKey(key.c_str())));
    // The request carried a pointer to this string, so changing it now shows whether the recorder
    // kept the pointer or the text.
    key = "changed afterwards";
    // The unknown command is refused as the viewer refuses it, but it is still recorded, as the
    // third request.
    EXPECT_FALSE(WinHelp(nullptr, "ZONEBOOK.HLP", 0x0099, 5));
    EXPECT_FALSE(HelpViewerProbe::IsOpen());

    const std::vector<HelpRequest>& r = HelpRecorder::Requests();
    // Stops the test if the count is wrong, since r[0] to r[2] are read below.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].owner, owner);
    EXPECT_EQ(r[0].file, "ZONEBOOK.HLP");
    EXPECT_EQ(r[0].command, HELP_INDEX);
    EXPECT_EQ(r[0].data, 1u);
    EXPECT_EQ(r[1].command, HELP_KEY);
    EXPECT_EQ(r[1].key, "daylight-saving"); // copied at the call
    EXPECT_EQ(r[2].command, 0x0099u);
    EXPECT_EQ(r[2].data, 5u);

    HelpRecorder::Stop();
    EXPECT_TRUE(HelpRecorder::Requests().empty());
    // With the recorder stopped, the same call opens the real window again.
    ASSERT_TRUE(WinHelp(nullptr, kFile, HELP_INDEX, 1));
    EXPECT_TRUE(HelpViewerProbe::IsOpen());
}

TEST_F(HelpViewer, ShippedHelpFileOpensAtItsDaylightSavingTopic) {
    // No test here writes this file, so it has to be found outside the scratch directory.
    ASSERT_TRUE(WinHelp(nullptr, "ZONEBOOK.HLP", HELP_KEY, HelpKey("daylight-saving")));
    EXPECT_EQ(HelpViewerProbe::Caption(), "Horalux Help");
    std::vector<std::string> topics = HelpViewerProbe::ListedTopics();
    int row = HelpViewerProbe::CurrentRow();
    // Row 0 would be the contents page, which is what an unknown key gives.
    ASSERT_GT(row, 0);
    // The row is checked by its title, not by a fixed number, so topics may be added or moved in
    // the shipped file without breaking this test.
    EXPECT_EQ(topics.at(static_cast<size_t>(row)), "Daylight saving rules");
}

} // namespace
