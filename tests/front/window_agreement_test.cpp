// The command line's answers are the window's: for a table of typed texts the
// clock window made in this process shows the line --time prints, its minimised
// caption is what --caption prints, and its list holds what --list prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "clock/city_display.h"
#include "front/city_answers.h"
#include "front/terminal_answers.h"
#include "platform/core/ascii_case.h"
#include "tests/app/clock_fixture.h"

namespace {

struct TypedCase {
    const char* name;
    const char* typed;
    bool matches;
};
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class SameAnswers : public ClockWindowTest, public ::testing::WithParamInterface<TypedCase> {
  protected:
    void TypeFresh(const std::string& text) {
        SendMessage(SearchList(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        if (!text.empty()) {
            Type(text.c_str());
            return;
        }
        // An empty field is one the user erased.
        Type("x");
        TestSupport::PressKey(SearchList(), VK_BACK);
        TestSupport::ProcessEvents();
    }
    // The window's first line and caption for `text`, and what the command line
    // prints for it.
    void ExpectSameFor(const std::string& text, bool matches) {
        TypeFresh(text);
        TerminalAnswer time = AnswerTime(data_.book, text, false);
        if (!matches) {
            // No location: the line says so (and, where one does, which city Enter finds).
            EXPECT_EQ(Line(), text.empty() ? "" : NoEntryLine(text)) << text;
            EXPECT_EQ(time.status, 1) << text;
            EXPECT_EQ(time.out, "");
            EXPECT_EQ(std::count(time.err.begin(), time.err.end(), '\n'), 1) << time.err;
            return;
        }
        ASSERT_NE(Line(), "") << text;
        EXPECT_EQ(time.status, 0);
        EXPECT_EQ(time.out, Line() + "\n") << text;

        ShowWindow(Window(), SW_MINIMIZE);
        TestSupport::ProcessEvents();
        std::string caption = Caption();
        ShowWindow(Window(), SW_RESTORE);
        TestSupport::ProcessEvents();
        std::size_t brk = caption.find("\r\n");
        ASSERT_NE(brk, std::string::npos) << caption;
        caption.replace(brk, 2, " ");
        EXPECT_EQ(AnswerTime(data_.book, text, true).out, caption + "\n") << text;
    }
};

TEST_P(SameAnswers, TimeAndCaptionAsTheWindowShowsThem) {
    Start();
    ExpectSameFor(GetParam().typed, GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SameAnswers,
    ::testing::Values(TypedCase{"name", "Albany, NY", true}, TypedCase{"name_start", "Alb", true},
                      TypedCase{"region", "New York, Alb", true},
                      TypedCase{"country_region", "Indonesia", true},
                      TypedCase{"area_code", "518", true}, TypedCase{"dialling_code", "44", true},
                      TypedCase{"lowercase", "albany, ny", true},
                      TypedCase{"uppercase", "ST. JOHN'S", true},
                      TypedCase{"half_hour_zone", "Bombay", true},
                      TypedCase{"no_match", "Zzyzx", false}, TypedCase{"empty", "", false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

class CityAgreement : public SameAnswers {};

// A text that begins no entry: the line names the city Enter finds, and --time
// answers with that city's time, as the line would show it once Enter added it.
// (The list of an older program's settings: without the principal places.)
TEST_F(CityAgreement, TheLineNamesTheCityWhoseTimeTimeAnswers) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nSystemRules=0\n");
    Start();
    const struct {
        const char* typed;
        const char* city;
    } cases[] = {
        {"tok", "Tokyo, Japan"},
        {"Calcutta", "Kolkata, India"},         // another language's name
        {"St Johns", "St. John's, Canada"},     // without its marks
        {"London, Canada", "London, Canada"},   // narrowed by the country
        {"Kiritimati", "Kiritimati, Kiribati"}, // a zone's place
    };
    for (const auto& c : cases) {
        TypeFresh(c.typed);
        EXPECT_EQ(Line(),
                  std::string("No entry begins with \"") + c.typed + "\": Enter finds " + c.city)
            << c.typed;
        const TerminalAnswer time = AnswerCityTime(c.typed, false);
        EXPECT_EQ(time.status, 0) << time.err;
        EXPECT_EQ(time.out.rfind(std::string("The time in ") + c.city + " is ", 0), 0u) << time.out;
    }
    // Nothing to find: the line says so, and --time has no answer.
    TypeFresh("Xqzwv");
    EXPECT_EQ(Line(), "No entry begins with \"Xqzwv\"");
    EXPECT_EQ(AnswerCityTime("Xqzwv", false).status, 1);
}

using FieldLimit = ClockWindowTest;

// The field takes 39 characters: what follows them is not looked up, by the window
// nor by the command line.
TEST_F(FieldLimit, TextBeyondTheFieldIsCutAsTheFieldCutsIt) {
    Start();
    std::string longEntry;
    for (int i = 0; i < EntryCount() && longEntry.empty(); ++i)
        if (Entry(i).size() > 39)
            longEntry = Entry(i);
    ASSERT_FALSE(longEntry.empty());
    std::string typed = longEntry.substr(0, 39) + "~~~";
    SendMessage(SearchList(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    Type(typed.c_str());
    ASSERT_NE(Line(), "");
    EXPECT_EQ(AnswerTime(data_.book, typed, false).out, Line() + "\n");
}

using ListAgreement = ClockWindowTest;

// --list prints the window's entries that begin with the text, in the window's
// order, each with the time the window shows when it is chosen.
TEST_F(ListAgreement, ListIsTheWindowsRunOfMatchingEntries) {
    Start();
    Type("new");
    int first = Selection();
    ASSERT_GE(first, 0);
    std::string expected;
    for (int i = first; i < EntryCount(); ++i) {
        std::string entry = Entry(i);
        if (entry.size() < 3 || AsciiFold(entry[0]) != 'n' || AsciiFold(entry[1]) != 'e' ||
            AsciiFold(entry[2]) != 'w')
            break;
        TestSupport::ClickItem(SearchList(), i);
        TestSupport::ProcessEvents();
        std::string line = Line();
        std::string time = line.substr(line.rfind(' ') + 1);
        expected += entry + "  " + time + "\n";
    }
    ASSERT_GT(std::count(expected.begin(), expected.end(), '\n'), 5);
    TerminalAnswer list = AnswerList(data_.book, "new", false);
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, expected);
    std::string all = AnswerList(data_.book, "", false).out;
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), EntryCount());
    EXPECT_EQ(AnswerList(data_.book, "Zzyzx", false).status, 1);
}

} // namespace
