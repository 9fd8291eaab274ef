// Names in code page 1252, as database files from elsewhere carry them: shown as
// their characters, found by typing those characters; the search field refuses
// characters the code page cannot hold; WIN.INI texts are read the same way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clock_fixture.h"
#include "locations/database_file.h"
#include "locations/location.h"

namespace {

class CodePageTest : public ClockWindowTest {
  protected:
    // A database holding Montreal spelled with byte E9, and Albany.
    void WriteDatabase() {
        RegisterLocationStreamTypes();
        TLocationCollection list(10, 5);
        list.Insert(std::make_unique<TLocation>("Montr\xE9"
                                                "al, PQ",
                                                -5, 0, 1, 0, 0, 1, 1, 4, 5, 1, 10, 1,
                                                "Qu\xE9"
                                                "bec",
                                                "514"));
        list.Insert(std::make_unique<TLocation>("Albany, NY", -5, 0, 0, 0, 0, 1, 1, 4, 5, 1, 10, 1,
                                                "New York", "518"));
        EXPECT_FALSE(SaveLocationList(list).HasError());
    }
    std::string ShownLine() const {
        return TestSupport::ShownText(GetDlgItem(Window(), kDisplayLineId));
    }
};

TEST_F(CodePageTest, NamesWithByteE9ShowAndAreFoundByTheirCharacter) {
    WriteDatabase();
    Start();
    TestSupport::TypeUtf8(SearchList(), "Montr\u00E9");
    TestSupport::ProcessEvents();
    EXPECT_EQ(Entry(Selection()), "Montr\xE9"
                                  "al, PQ, Qu\xE9"
                                  "bec (514)");
    EXPECT_EQ(Line(), "The time in Montr\xE9"
                      "al, PQ is 2:00PM");
    EXPECT_EQ(ShownLine(), "The time in Montr\u00E9al, PQ is 2:00PM");

    // The region-first entry, by the region's own accented letter.
    SetWindowText(SearchList(), "");
    TestSupport::TypeUtf8(SearchList(), "qu\u00E9");
    TestSupport::ProcessEvents();
    EXPECT_EQ(Entry(Selection()), "Qu\xE9"
                                  "bec, Montr\xE9"
                                  "al, PQ (514)");
    EXPECT_EQ(ShownLine(), "The time in Montr\u00E9al, PQ is 2:00PM");

    // Minimised, the caption shows the name by its character as well.
    ShowWindow(Window(), SW_SHOWMINIMIZED);
    TestSupport::ProcessEvents();
    EXPECT_EQ(TestSupport::ShownText(Window()), "Montr\u00E9al, PQ 2:00PM");
}

TEST_F(CodePageTest, SearchFieldBeepsAtACharacterOutsideTheCodePageAndDropsIt) {
    Start();
    const int beeps = MessageBoxResponder::Beeps();
    TestSupport::TypeUtf8(SearchList(), "Alb\u0101");
    TestSupport::ProcessEvents();
    EXPECT_EQ(MessageBoxResponder::Beeps(), beeps + 1);
    EXPECT_EQ(EditText(), "Alb");
    EXPECT_EQ(Line(), "The time in Albany, GA is 2:00PM");
    TestSupport::TypeUtf8(SearchList(), "any, NY");
    TestSupport::ProcessEvents();
    EXPECT_EQ(Line(), "The time in Albany, NY is 2:00PM");
    EXPECT_EQ(MessageBoxResponder::Beeps(), beeps + 1);
}

TEST_F(CodePageTest, WinIniTextsShowTheirCodePageCharacters) {
    dir_.Write("WIN.INI", "[intl]\ns1159=\xE0m\ns2359=\xE0p\nsTime=\xB7\n");
    LoadTimeFormat();
    Start();
    Type("Albany, NY");
    EXPECT_EQ(Line(), "The time in Albany, NY is 2\xB7"
                      "00\xE0p");
    EXPECT_EQ(ShownLine(), "The time in Albany, NY is 2\u00B700\u00E0p");
    // The next tests start from the defaults again.
    dir_.Write("WIN.INI", "");
    LoadTimeFormat();
    TimePicture = BuildTimePicture();
}

} // namespace
