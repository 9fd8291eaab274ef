// The front program's arguments: what each asks for, what reaches the window, and
// what is refused.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "front/command_line.h"

namespace {

// One command line and what is expected from reading it. The refusal text has no field here; the
// test asks just that it is one line and not empty.
struct ArgumentCase {
    // Used as the test's name, so it must be unique and hold only ASCII letters, digits and
    // underscores.
    const char* name;
    std::vector<const char*> args; // after the program's name
    FrontAction action;
    std::string text;
    bool caption;
    // The Qt options with their values, in the order typed. From -platform xcb --time Alb that
    // leaves -platform and xcb.
    std::vector<std::string> windowArguments;
};
// gtest finds this through the argument's namespace and uses it in failure messages; otherwise it
// would print the struct's raw bytes.
void PrintTo(const ArgumentCase& c, std::ostream* os) {
    *os << c.name;
}

class Arguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(Arguments, AreReadAsTheyAsk) {
    const ArgumentCase& c = GetParam();
    // The program's name comes first, as in main. No null pointer follows the last argument, so
    // the count alone marks the end: 2 for --time without text.
    std::vector<const char*> argv = {"horalux"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    FrontRequest r = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(r.action, c.action) << r.refusal;
    // These hold for refusals too: time_twice names the text a, yet expects an empty text.
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.caption, c.caption);
    EXPECT_EQ(r.windowArguments, c.windowArguments);
    if (c.action == FrontAction::Refused) {
        EXPECT_FALSE(r.refusal.empty());
        EXPECT_EQ(r.refusal.find('\n'), std::string::npos);
    }
}

using A = FrontAction;
// The word after --time is its text even when it looks like an option. --list= asks with an empty
// text, but --time with nothing after it is refused. --help wins over the unknown option behind
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arguments,
    ::testing::Values(
        ArgumentCase{"none", {}, A::Window, "", false, {}},
        ArgumentCase{"time", {"--time", "Albany, NY"}, A::Time, "Albany, NY", false, {}},
        ArgumentCase{"time_joined", {"--time=518"}, A::Time, "518", false, {}},
        ArgumentCase{"time_empty", {"--time", ""}, A::Time, "", false, {}},
        ArgumentCase{"text_like_an_option", {"--time", "--help"}, A::Time, "--help", false, {}},
        ArgumentCase{
            "list_caption_first", {"--caption", "--list", "Alb"}, A::List, "Alb", true, {}},
        ArgumentCase{"list_empty_joined", {"--list="}, A::List, "", false, {}},
        ArgumentCase{"help_wins", {"--help", "--bogus"}, A::Help, "", false, {}},
        ArgumentCase{"version", {"--version"}, A::Version, "", false, {}},
        ArgumentCase{"qt_options_in_order",
                     {"-platform", "offscreen", "--display", ":91", "-reverse", "-style=Fusion",
                      "-geometry", "200x100+5+5"},
                     A::Window,
                     "",
                     false,
                     {"-platform", "offscreen", "--display", ":91", "-reverse", "-style=Fusion",
                      "-geometry", "200x100+5+5"}},
        ArgumentCase{"qt_option_with_time",
                     {"-platform", "xcb", "--time", "Alb"},
                     A::Time,
                     "Alb",
                     false,
                     {"-platform", "xcb"}},
        ArgumentCase{"unknown_option", {"--bogus"}, A::Refused, "", false, {}},
        ArgumentCase{"stray_word", {"Albany"}, A::Refused, "", false, {}},
        ArgumentCase{"time_without_text", {"--time"}, A::Refused, "", false, {}},
        ArgumentCase{"time_twice", {"--time", "a", "--list", "b"}, A::Refused, "", false, {}},
        ArgumentCase{"caption_alone", {"--caption"}, A::Refused, "", false, {}},
        ArgumentCase{"qt_value_missing", {"-display"}, A::Refused, "", false, {}},
        ArgumentCase{"joined_value_qt_refuses", {"-platform=xcb"}, A::Refused, "", false, {}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

} // namespace
