// Which sections of WIN.INI a rewrite changed, as look-ups would see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/winini_sections.h"
#include "platform/window/winini_watch.h"

namespace {

// Parses both texts and compares the results, so a case needs no file and no running watch.
std::vector<std::string> Changed(const char* before, const char* after) {
    return ChangedProfileSections(ParseProfileSections(before), ParseProfileSections(after));
}

using Names = std::vector<std::string>;

TEST(WinIniSections, ChangesAsLookUpsSeeThem) {
    // Each case is a rewrite of this text, compared with it afresh. The results are vectors, so
    // order counts: in "both", beep goes from yes to no and sTime from ":" to ".", which has to
    // give windows before intl.
    const char* base = "[windows]\nbeep=yes\n[intl]\niTime=0\nsTime=:\n";
    struct Case {
        const char* name;
        const char* after;
        Names changed;
    } cases[] = {
        {"same text", "[windows]\nbeep=yes\n[intl]\niTime=0\nsTime=:\n", {}},
        {"blanks, comments, CR LF, key case, key order, name case",
         "; settings\r\n[ Windows ]\r\n  beep = yes\r\n\r\n[INTL]\r\nsTime=:\r\nITIME=0\r\n",
         {}},
        {"a value in intl", "[windows]\nbeep=yes\n[intl]\niTime=1\nsTime=:\n", {"intl"}},
        {"a key added to windows",
         "[windows]\nbeep=yes\nx=1\n[intl]\niTime=0\nsTime=:\n",
         {"windows"}},
        {"both", "[windows]\nbeep=no\n[intl]\niTime=0\nsTime=.\n", {"windows", "intl"}},
        {"a section added", "[windows]\nbeep=yes\n[intl]\niTime=0\nsTime=:\n[fonts]\n", {"fonts"}},
        {"a section gone", "[intl]\niTime=0\nsTime=:\n", {"windows"}},
        {"file emptied", "", {"windows", "intl"}},
        // Look-ups read the first section of a name and the first line of a key.
        {"a later duplicate section",
         "[windows]\nbeep=yes\n[intl]\niTime=0\nsTime=:\n[Intl]\niTime=1\n",
         {}},
        {"a later duplicate key", "[windows]\nbeep=yes\n[intl]\niTime=0\nsTime=:\niTime=1\n", {}},
        {"a line without '='", "[windows]\nbeep=yes\n[intl]\niTime=0\nsTime=:\njunk\n", {}},
        {"a value emptied", "[windows]\nbeep=yes\n[intl]\niTime=\nsTime=:\n", {"intl"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Changed(base, c.after), c.changed) << c.name;
}

TEST(WinIniSections, NameIsReportedAsTheFileSpellsIt) {
    // A section in both texts is reported in the new spelling, INTL; one that is gone has only its
    // old spelling left, Intl.
    EXPECT_EQ(Changed("[Intl]\niTime=0\n", "[INTL]\niTime=1\n"), Names{"INTL"});
    EXPECT_EQ(Changed("[Intl]\niTime=0\n", ""), Names{"Intl"});
    // A key above the first section header belongs to no section, so there is no name to report.
    EXPECT_EQ(Changed("", "key=before any section\n"), Names{});
}

TEST(WinIniChangeParam, LongParameterNamesTheSectionForTheLifeOfTheProgram) {
    LPARAM intl = WinIniSectionParam("intl");
    ASSERT_NE(intl, 0);
    const char* name = WinIniChangedSection(intl);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "intl");
    EXPECT_EQ(WinIniSectionParam("intl"), intl);
    LPARAM other = WinIniSectionParam("Intl"); // spelling is kept
    EXPECT_NE(other, intl);
    EXPECT_STREQ(WinIniChangedSection(other), "Intl");
    // A thousand more names would make a growing store reallocate; the address check below fails
    // if that moved the first text.
    for (int i = 0; i < 1000; ++i)
        WinIniSectionParam(("section" + std::to_string(i)).c_str());
    // Both sides are const char*, so EXPECT_EQ compares addresses here, while EXPECT_STREQ
    // compares the characters.
    EXPECT_EQ(WinIniChangedSection(intl), name); // still the same text, not moved
    EXPECT_STREQ(name, "intl");

    EXPECT_EQ(WinIniSectionParam(nullptr), 0);
    // Zero, the value for no name, and numbers that WinIniSectionParam did not hand out here have
    // to give null rather than a stray pointer.
    EXPECT_EQ(WinIniChangedSection(0), nullptr);
    EXPECT_EQ(WinIniChangedSection(-1), nullptr);
    EXPECT_EQ(WinIniChangedSection(0x7FFFFFF), nullptr);
}

} // namespace
