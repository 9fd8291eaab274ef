// What reaches the terminal: control characters from the database, the time
// format or the user's own text are shown as '?', and the user's text echoed in a
// message is cut short.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "front/terminal_answers.h"
#include "locations/location_collection.h"

namespace {

// The unit of replacement differs by case: a C1 control written as two valid UTF-8 bytes becomes
// one '?', while bytes that form no character become one '?' each, so C0 9B E2 82 gives four. The
// NUL case passes its length, 7, because a string built from the bare literal would end at the
// NUL.
TEST(TerminalText, ControlCharactersAndBrokenBytesBecomeQuestionMarks) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"plain text and its tab and line feed", "Albany, NY\t2:00PM\n", "Albany, NY\t2:00PM\n"},
        {"letters beyond ASCII", "S\xC3\xA3o Paulo \xE2\x82\xAC", "S\xC3\xA3o Paulo \xE2\x82\xAC"},
        {"terminal title sequence", "a\x1B]0;x\x07z", "a?]0;x?z"},
        {"carriage return, backspace, NUL", std::string("a\rb\bc\0d", 7), "a?b?c?d"},
        {"DEL", "a\x7Fz", "a?z"},
        {"C1 controls in UTF-8", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\xC2\x9B[2J",
         "??????[2J"},
        {"the last C0 and the first letter after C1", "\x1F\xC2\xA0", "?\xC2\xA0"},
        {"lone bytes that are no UTF-8",
         "a\x9B"
         "b\xFF",
         "a?b?"},
        {"overlong and cut characters", "\xC0\x9B\xE2\x82", "????"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TerminalText(c.in), c.out) << c.what;
    // The limit counts characters, not bytes: with 3, the two-byte letter, 'b' and 'c' stay, which
    // is four bytes. A cut by bytes would lose the 'c'.
    EXPECT_EQ(TerminalText("\xC3\xA3"
                           "bcdef",
                           3),
              "\xC3\xA3"
              "bc")
        << "cut by characters";
}

TEST(TerminalText, AnswersShowNoControlsFromTheDatabaseAndCutTheEcho) {
    auto list = std::make_unique<TLocationCollection>(10, 10);
    // A name with a title sequence and code page 1252's undefined bytes, which
    // convert to C1 controls.
    list->Insert(std::make_unique<TLocation>("Evil\x1B]0;owned\x07\x81\x8D\x8F\x90\x9D", 0.0, 0, 0,
                                             0.0, 0.0, 0, 0, 0, 0, 0, 0, 0.0, "Region", "1"));
    const LocationBook book(std::move(list));
    TerminalAnswer list1 = AnswerList(book, "Evil", true);
    EXPECT_EQ(list1.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(list1.out.find("\xC2\x81"), std::string::npos);
    // Six '?' follow "owned": one for the BEL that ends the title sequence and five for the
    // undefined bytes.
    EXPECT_EQ(list1.out.rfind("Evil?]0;owned??????", 0), 0u) << list1.out;
    TerminalAnswer time = AnswerTime(book, "Evil", false);
    EXPECT_NE(time.out.find("Evil?]0;owned??????"), std::string::npos) << time.out;

    // The typed text carries its own escape sequence and 200 more letters, so one message tests
    // both the replacement and the cut.
    TerminalAnswer none = AnswerTime(book, "Zz\x1B]0;x\x07" + std::string(200, 'y'), false);
    EXPECT_EQ(none.status, 1);
    const std::string start = "horalux: no location begins with \"";
    ASSERT_EQ(none.err.rfind(start, 0), 0u) << none.err;
    // The 2 taken off is the closing quote and the line feed after the echoed text.
    const std::string echoed = none.err.substr(start.size(), none.err.size() - start.size() - 2);
    EXPECT_EQ(echoed.rfind("Zz?]0;x?yyy", 0), 0u) << echoed;
    EXPECT_LE(echoed.size(), kMaxEchoChars);
}

} // namespace
