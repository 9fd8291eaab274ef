// The help window's own texts in the tests' German: its caption and contents entry
// where the file has no title, its notes and its report of a missing file, with
// the names it puts into them shown as they are. The help file itself stays as
// written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/help.h"
#include "tests/support/language_env.h"
#include "tests/support/scratch_dir.h"

namespace {

using Topics = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class HelpViewerLanguage : public ::testing::Test {
  protected:
    void TearDown() override { HelpViewerProbe::Close(); }
    ScratchDir temp_{"profile"};
    ScopedLanguage german_{ScopedLanguage::German()};
};

TEST_F(HelpViewerLanguage, AMissingFileIsReportedInGerman) {
    ASSERT_TRUE(WinHelp(nullptr, "A<B&C.HLP", HELP_INDEX, 1));
    EXPECT_EQ(HelpViewerProbe::Caption(), "Hilfe");
    EXPECT_EQ(HelpViewerProbe::ListedTopics(), Topics{"Inhalt"});
    const std::string page = HelpViewerProbe::PageText();
    EXPECT_TRUE(Contains(page, "Die Hilfedatei A<B&C.HLP wurde nicht gefunden.")) << page;
    EXPECT_TRUE(Contains(page, "Gesucht in:")) << page;
    EXPECT_FALSE(Contains(page, "could not be found")) << page;
}

TEST_F(HelpViewerLanguage, TheFilesOwnTextsStayAndTheNotesAreGerman) {
    ScratchDir::WriteFile(temp_.Path() + "/LANG.HLP", "Sample Help\nWelcome.\n\n"
                                                      "== dst: Daylight saving rules\n"
                                                      "context: 40\nClocks go forward.\n");
    ASSERT_TRUE(WinHelp(nullptr, "LANG.HLP", HELP_CONTEXT, 99));
    EXPECT_EQ(HelpViewerProbe::Caption(), "Sample Help");
    EXPECT_EQ(HelpViewerProbe::ListedTopics(), (Topics{"Inhalt", "Daylight saving rules"}));
    const std::string page = HelpViewerProbe::PageText();
    EXPECT_TRUE(Contains(page, "Diese Hilfedatei hat kein Thema Nummer 99.")) << page;
    EXPECT_TRUE(Contains(page, "Welcome.")) << page;
}

} // namespace
