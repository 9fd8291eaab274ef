// Reading help files: what a hand-written file turns into, and finding topics.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/help_file.h"

namespace {

// The text of a block, links shown as "<target|text>".
std::string Flat(const HelpBlock& block) {
    std::string out;
    // A span with an empty target is plain text. A link that has no text of its own shows as
    // "<dst|>", so tests can see that the parser leaves the text empty and does not fill in the
    // target.
    for (const HelpSpan& span : block.spans)
        out += span.target.empty() ? span.text : "<" + span.target + "|" + span.text + ">";
    return out;
}

// The odd spots are deliberate: an empty entry among the keywords, a heading without blanks, one
// without a colon, a comment between text lines, and a second context line that comes too late to
// be a field.
constexpr const char* kSample = "# comment before the title\n"
                                "Sample Help\n"
                                "An introduction\n"
                                "in two lines.\n"
                                "\n"
                                "Second paragraph.\n"
                                "== searching: Finding a location\n"
                                "keywords: search, find , , city\n"
                                "context: 10\n"
                                "Type the beginning\n"
                                "of a name.\n"
                                "- first item\n"
                                "  continued\n"
                                "- second item\n"
                                "Back to text, see [[dst]] and [[dst|the rules]].\n"
                                "# a comment inside a topic\n"
                                "context: 99\n"
                                "\n"
                                "==dst:Daylight saving\n"
                                "Text.\n"
                                "== Plain heading\n";

TEST(HelpFileParse, TitleIntroductionTopicsAndFields) {
    HelpDocument doc = ParseHelpText(kSample);
    EXPECT_EQ(doc.title, "Sample Help");
    ASSERT_EQ(doc.introduction.size(), 2u);
    // Lines of one paragraph are joined by a single blank; the empty line in the sample starts the
    // second one.
    EXPECT_EQ(Flat(doc.introduction[0]), "An introduction in two lines.");
    EXPECT_EQ(Flat(doc.introduction[1]), "Second paragraph.");

    ASSERT_EQ(doc.topics.size(), 3u);
    const HelpTopic& search = doc.topics[0];
    EXPECT_EQ(search.id, "searching");
    EXPECT_EQ(search.title, "Finding a location");
    // Entries are split at commas and trimmed, and the one holding only a blank is dropped.
    EXPECT_EQ(search.keywords, (std::vector<std::string>{"search", "find", "city"}));
    EXPECT_EQ(search.context, 10);
    EXPECT_EQ(doc.topics[1].id, "dst");
    EXPECT_EQ(doc.topics[1].title, "Daylight saving");
    // No number is different from the number 0, so the field stays without a value when a topic
    // has no context line.
    EXPECT_FALSE(doc.topics[1].context.has_value());
    // A heading without a colon serves as both id and title.
    EXPECT_EQ(doc.topics[2].id, "Plain heading");
    EXPECT_EQ(doc.topics[2].title, "Plain heading");
}

TEST(HelpFileParse, ParagraphsItemsAndLinks) {
    HelpDocument doc = ParseHelpText(kSample);
    const std::vector<HelpBlock>& blocks = doc.topics[0].blocks;
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].kind, HelpBlock::Kind::Paragraph);
    EXPECT_EQ(Flat(blocks[0]), "Type the beginning of a name.");
    EXPECT_EQ(blocks[1].kind, HelpBlock::Kind::Item);
    // The indented line belongs to the item above it and is joined like a paragraph line, without
    // its indent.
    EXPECT_EQ(Flat(blocks[1]), "first item continued");
    EXPECT_EQ(blocks[2].kind, HelpBlock::Kind::Item);
    EXPECT_EQ(Flat(blocks[2]), "second item");
    // An unindented line ends the list; a field line far from the heading is text.
    EXPECT_EQ(blocks[3].kind, HelpBlock::Kind::Paragraph);
    // The comment line vanishes without splitting the paragraph. The late context line becomes
    // text, which is why the topic keeps context 10 and not 99.
    EXPECT_EQ(Flat(blocks[3]), "Back to text, see <dst|> and <dst|the rules>. context: 99");
}

TEST(HelpFileParse, OddInputIsText) {
    // Malformed markup stays visible as written instead of being dropped: a link that is not
    // closed or has a blank target, a context that is not a number, and a keywords line without a
    // colon, even directly below the heading.
    struct Case {
        const char* text;
        const char* paragraph; // first paragraph of the only topic
    } cases[] = {
        {"T\n== a: A\nno [[closing link\n", "no [[closing link"},
        {"T\n== a: A\nempty [[]] and [[ |x]] links\n", "empty [[]] and [[ |x]] links"},
        {"T\n== a: A\n[[b]][[c|C]]\n", "<b|><c|C>"},
        {"T\n== a: A\ncontext: twelve\n", "context: twelve"},
        {"T\n== a: A\nkeywords\n", "keywords"},
    };
    for (const Case& c : cases) {
        HelpDocument doc = ParseHelpText(c.text);
        // These two checks must stop the test, because the line after them indexes the first topic
        // and its first block.
        ASSERT_EQ(doc.topics.size(), 1u) << c.text;
        ASSERT_EQ(doc.topics[0].blocks.size(), 1u) << c.text;
        EXPECT_EQ(Flat(doc.topics[0].blocks[0]), c.paragraph) << c.text;
    }
}

TEST(HelpFileParse, ByteOrderMarkCrLfAndNoTitle) {
    // If the byte order mark were kept, the title would start with three extra bytes; if the CR
    // were kept, the title and the text would end with one.
    HelpDocument doc = ParseHelpText("\xEF\xBB\xBFTitle\r\n== a: First\r\ntext\r\n");
    EXPECT_EQ(doc.title, "Title");
    ASSERT_EQ(doc.topics.size(), 1u);
    EXPECT_EQ(doc.topics[0].title, "First");
    EXPECT_EQ(Flat(doc.topics[0].blocks.at(0)), "text");

    // A heading on the first line is not taken as the title; the title stays empty and the topic
    // is still found.
    HelpDocument untitled = ParseHelpText("== a: First\nbody\n");
    EXPECT_EQ(untitled.title, "");
    ASSERT_EQ(untitled.topics.size(), 1u);

    HelpDocument empty = ParseHelpText("");
    EXPECT_EQ(empty.title, "");
    EXPECT_TRUE(empty.topics.empty());
}

// "editor" is a keyword of topic 0 and the id of topic 1, and topic 1 must win, so ids are tried
// over all topics before any keyword counts.
TEST(HelpFileFind, ByKeyMatchesIdTitleAndKeywordsIdsFirst) {
    HelpDocument doc = ParseHelpText("T\n"
                                     "== rules: Rules\n"
                                     "keywords: editor\n"
                                     "== editor: The Editor\n"
                                     "keywords: Summer Time\n");
    // Topic is the index in the document, or -1 for none. Case and outer blanks are ignored, but
    // the key must match as a whole: "summer" does not find the keyword "Summer Time", and an
    // empty key finds nothing.
    struct Case {
        const char* key;
        int topic;
    } cases[] = {
        {"rules", 0},       {"RULES", 0},   {"  rules ", 0}, {"editor", 1},       {"the editor", 1},
        {"summer time", 1}, {"summer", -1}, {"", -1},        {"nonexistent", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindHelpTopicByKey(doc, c.key), c.topic) << c.key;
}

TEST(HelpFileFind, ByContextNumberThenNumericId) {
    // 40 is the id of topic 0 and the context number of topic 1. The context number wins although
    // the other topic comes first.
    HelpDocument doc = ParseHelpText("T\n== 40: Numbered\n== dst: Rules\ncontext: 40\n== x: X\n"
                                     "context: -3\n");
    EXPECT_EQ(FindHelpTopicByContext(doc, 40), 1);
    // Negative numbers are ordinary context numbers, which does not clash with -1 as the result
    // for no topic, since the result is an index.
    EXPECT_EQ(FindHelpTopicByContext(doc, -3), 2);
    EXPECT_EQ(FindHelpTopicByContext(doc, 41), -1);
}

} // namespace
