// Texts at the window system: code page 1252 in and out of every kind of control,
// typed characters as their bytes, limits in characters, prefix matching on the
// bytes, and the characters the code page cannot hold.
#include <string>

#include "platform/core/cp1252.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

// Opens a fresh TESTFULL window for each test, so no text, limit or refusal setting carries over
// from another one. The tests look at a control from two sides: WindowText gives the code page
// bytes the program reads, ShownText the characters on the screen as UTF-8.
class TextBoundaryTest : public WindowTest {
  protected:
    void SetUp() override {
        // Must come first: it registers the TESTFULL template that the window below is made from.
        WindowTest::SetUp();
        // Open also lists the window for deletion in TearDown, so a test here must not delete it
        // without calling Forget.
        window = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    }
    HWND Item(int id) const { return GetDlgItem(window->HWindow, id); }
    RecordingWindow* window = nullptr;
};

TEST_F(TextBoundaryTest, EveryByteReachesTheScreenAsItsCharacterAndComesBack) {
    // Fields hold one line: no control characters there.
    std::string printable;
    // The counter is an int because a char could never reach 0x100 and the loop would not end.
    for (int b = 0x20; b < 0x100; ++b)
        printable.push_back(static_cast<char>(b));
    std::string all;
    // Starts at 1, since a zero byte would end the text early when it is passed as a C string.
    for (int b = 1; b < 0x100; ++b)
        all.push_back(static_cast<char>(b));
    struct Case {
        const char* what;
        HWND window;
        // Only a reference: the strings must outlive the table, as the two locals above do.
        const std::string& text;
    };
    const Case cases[] = {{"edit", Item(kEdit), printable},
                          {"combo", Item(kCombo), printable},
                          {"static", Item(kText), all},
                          {"caption", window->HWindow, printable}};
    for (const Case& c : cases) {
        SetWindowText(c.window, c.text.c_str());
        EXPECT_EQ(TestSupport::WindowText(c.window), c.text) << c.what;
        EXPECT_EQ(TestSupport::ShownText(c.window), Cp1252ToUtf8(c.text)) << c.what;
    }
    // The literal is split because \xE9 followed by "a" would be read as one longer hex escape.
    // Byte 0x80 becomes U+20AC, while the five bytes with no character in the code page map to the
    // code points of the same number, 0x81 to U+0081.
    SetWindowText(Item(kText), "Montr\xE9"
                               "al \x80 \x81\x8D\x8F\x90\x9D");
    EXPECT_EQ(TestSupport::ShownText(Item(kText)),
              "Montr\u00E9al \u20AC \u0081\u008D\u008F\u0090\u009D");
}

TEST_F(TextBoundaryTest, TypedCharactersArriveAsTheirBytes) {
    TestSupport::TypeUtf8(Item(kEdit), "Z\u00FCrich \u20AC");
    EXPECT_EQ(TestSupport::WindowText(Item(kEdit)), "Z\xFCrich \x80");
    // The program's own texts type the same way.
    SetWindowText(Item(kEdit), "");
    // TypeText takes code page bytes where TypeUtf8 takes UTF-8; both must end in the same stored
    // text.
    TestSupport::TypeText(Item(kEdit), "Qu\xE9"
                                       "bec");
    EXPECT_EQ(TestSupport::ShownText(Item(kEdit)), "Qu\u00E9bec");
    EXPECT_EQ(TestSupport::WindowText(Item(kEdit)), "Qu\xE9"
                                                    "bec");
    // 0 means that everything in the field fits the code page.
    EXPECT_EQ(UnstorableCharacter(Item(kEdit)), 0u);
}

TEST_F(TextBoundaryTest, LimitsCountCharacters) {
    // The two limits differ so that each control is seen to keep its own.
    SendMessage(Item(kEdit), EM_LIMITTEXT, 10, 0);
    SendMessage(Item(kCombo), CB_LIMITTEXT, 4, 0);
    std::string twelve;
    // Each of these characters is two bytes in UTF-8, 24 in all. A limit counted in those bytes
    // would stop the edit field at 5 characters instead of 10 and the combo at 2 instead of 4.
    for (int i = 0; i < 12; ++i)
        twelve += "\u00E9";
    TestSupport::TypeUtf8(Item(kEdit), twelve.c_str());
    TestSupport::TypeUtf8(Item(kCombo), twelve.c_str());
    EXPECT_EQ(TestSupport::WindowText(Item(kEdit)), std::string(10, '\xE9'));
    EXPECT_EQ(TestSupport::WindowText(Item(kCombo)), std::string(4, '\xE9'));
}

TEST_F(TextBoundaryTest, ListsSortAndMatchPrefixesOnTheFoldedBytes) {
    HWND combo = Item(kCombo);
    // Added out of order on purpose, so that the order checked below can only come from the
    // sorting.
    for (const char* text : {"Montr\xE9"
                             "al, PQ",
                             "MONTR\xC9"
                             "AL",
                             "Montreal X",
                             "Montr\xE9"
                             "al"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // Letters fold with their accents (search_fold.h): both spellings of
    // "montreal" are equal and keep the order they were added in; a blank sorts
    // before a comma.
    const char* const order[] = {"MONTR\xC9"
                                 "AL",
                                 "Montr\xE9"
                                 "al",
                                 "Montreal X",
                                 "Montr\xE9"
                                 "al, PQ"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TestSupport::ItemText(combo, i), order[i]) << i;
    // Folds to "montreal x", which only the item at index 2 begins with; the two shorter items
    // before it do not match.
    TestSupport::TypeUtf8(combo, "montr\u00E9al x");
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    // Without this the next characters would join the text already typed and match nothing.
    SetWindowText(combo, "");
    // Typed without the accent, yet it must find the accented item at index 3, the only one with a
    // comma after the name.
    TestSupport::TypeUtf8(combo, "MONTREAL,");
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
}

TEST_F(TextBoundaryTest, AFieldTakesACharacterItCannotStoreAndNamesIt) {
    TestSupport::TypeUtf8(Item(kEdit), "\u0141\u00F3d\u017A \U0001F600");
    EXPECT_EQ(TestSupport::ShownText(Item(kEdit)), "\u0141\u00F3d\u017A \U0001F600");
    // One question mark stands for each character that does not fit, also for the last one, which
    // takes four bytes in UTF-8: six characters typed, six bytes read.
    EXPECT_EQ(TestSupport::WindowText(Item(kEdit)), "?\xF3"
                                                    "d? ?");
    // Three characters do not fit; the first in the text is the one reported.
    EXPECT_EQ(UnstorableCharacter(Item(kEdit)), 0x0141u);
    // Text that fits replaces the whole content, so the report goes back to 0.
    SetWindowText(Item(kEdit), "ok \xE9");
    EXPECT_EQ(UnstorableCharacter(Item(kEdit)), 0u);
    TestSupport::TypeUtf8(Item(kEdit), "\U0001F600");
    // The full code point is reported, not half of a surrogate pair.
    EXPECT_EQ(UnstorableCharacter(Item(kEdit)), 0x1F600u);
    EXPECT_EQ(MessageBoxResponder::Beeps(), 0);
}

TEST_F(TextBoundaryTest, ARefusingFieldBeepsAndDropsTheCharacter) {
    HWND combo = Item(kCombo);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Lodz"));
    RefuseUnstorableInput(combo, true);
    // "Lo" stays and the third character is dropped with one beep, so the "dz" typed next still
    // completes "Lodz".
    TestSupport::TypeUtf8(combo, "Lo\u0111");
    EXPECT_EQ(MessageBoxResponder::Beeps(), 1);
    TestSupport::TypeUtf8(combo, "dz\U0001F600");
    EXPECT_EQ(MessageBoxResponder::Beeps(), 2);
    EXPECT_EQ(TestSupport::ShownText(combo), "Lodz");
    // Neither dropped character disturbed the match with the list item.
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    // The characters typed after a dropped one go where the cursor was.
    TestSupport::TypeUtf8(combo, "\u00E9");
    EXPECT_EQ(TestSupport::WindowText(combo), "Lodz\xE9");
    EXPECT_EQ(MessageBoxResponder::Beeps(), 2);

    // With refusal off the combo behaves like the edit field above: the character is taken
    // silently and reported, and the beep count stays at 2.
    RefuseUnstorableInput(combo, false);
    TestSupport::TypeUtf8(combo, "\u0141");
    EXPECT_EQ(MessageBoxResponder::Beeps(), 2);
    EXPECT_EQ(UnstorableCharacter(combo), 0x0141u);
}

} // namespace
