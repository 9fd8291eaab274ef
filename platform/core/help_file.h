#pragma once
// Help files: plain UTF-8 text, easy to write by hand, read by the help viewer.
//
//   # A line that starts with '#' is a comment.
//   Horalux Help
//   The lines between the title and the first topic introduce the contents page.
//
//   == searching: Finding a location
//   keywords: search, find, city
//   context: 10
//   Lines of text join into one paragraph;
//   a blank line ends it.
//   - A line that starts with "- " is a list item; indented lines below
//     it continue the item.
//   A line that is not indented ends the list and starts a paragraph.
//   See [[daylight-saving]] or [[editor|the location editor]].
//
// The first line that is neither blank nor a comment is the file's title (the
// viewer's caption). "== id: Title" starts a topic; a heading without ':' uses its
// whole text as both id and title. Right below a heading, "keywords:" gives further
// names for the topic (comma-separated) and "context:" the number a numeric request
// finds. Ids, titles and keywords match without regard to ASCII case. "[[id]]"
// links to a topic and shows its title; "[[id|text]]" shows `text`. Lines are
// trimmed; CR LF line ends and a leading byte-order mark are accepted. Nothing in a
// file is an error: whatever the parser does not recognise is text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A stretch of a paragraph: plain text, or a link to a topic.
struct HelpSpan {
    std::string text;   // as written (for a link: the shown text, may be empty)
    std::string target; // topic id of a link; empty for plain text
};

struct HelpBlock {
    enum class Kind { Paragraph, Item };
    Kind kind = Kind::Paragraph;
    std::vector<HelpSpan> spans;
};

struct HelpTopic {
    std::string id;
    std::string title;
    std::vector<std::string> keywords;
    std::optional<long> context;
    std::vector<HelpBlock> blocks;
};

struct HelpDocument {
    std::string title; // empty when the file has none
    std::vector<HelpBlock> introduction;
    std::vector<HelpTopic> topics; // in file order
};

HelpDocument ParseHelpText(std::string_view text);

// Index of the first topic whose id, title or one of whose keywords equals `key`
// (ASCII case ignored, blanks around `key` ignored); -1 when none does.
int FindHelpTopicByKey(const HelpDocument& doc, std::string_view key);

// Index of the first topic with this context number, or else the first whose id
// is that number written in decimal; -1 when none.
int FindHelpTopicByContext(const HelpDocument& doc, long context);
