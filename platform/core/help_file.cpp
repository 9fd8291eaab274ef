/*
 * Turns hand-written help text into a HelpDocument in one pass over its lines, and looks topics up
 * in the result. ParseHelpText sorts each line into heading, field or text and feeds the text to a
 * BlockBuilder, which joins lines until a block ends and then has AppendSpans cut them into plain
 * and link spans. The builder writes through a pointer to the introduction or to the newest
 * topic's blocks, so its open block must be finished before the topic vector grows. Both lookups
 * scan topics in file order and return an index or -1.
 */
#include "platform/core/help_file.h"

#include <cstdlib>

#include "platform/core/ascii_case.h"
#include "platform/core/text_trim.h"

namespace {

// "name: value" with `name` matched without regard to case.
std::optional<std::string_view> Field(std::string_view line, std::string_view name) {
    // A line no longer than the name has no room for the colon, so "keywords" alone stays text.
    if (line.size() <= name.size() || !StartsWithIgnoringCase(line, name))
        return std::nullopt;
    // Trimming before the colon test accepts "keywords : a", while "keywords2: a" fails because
    // the rest starts with '2'.
    std::string_view rest = TrimLine(line.substr(name.size()));
    if (rest.empty() || rest.front() != ':')
        return std::nullopt;
    return TrimLine(rest.substr(1));
}

std::optional<long> ParseNumber(std::string_view s) {
    // Any 18 characters fit a 64-bit long, so strtol cannot overflow there.
    if (s.empty() || s.size() > 18)
        return std::nullopt;
    std::size_t i = (s.front() == '-') ? 1 : 0;
    // A lone "-" has no digits and is refused.
    if (i == s.size())
        return std::nullopt;
    for (std::size_t j = i; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9')
            return std::nullopt;
    // strtol needs a terminated string, which a string_view does not promise, hence the copy.
    return std::strtol(std::string(s).c_str(), nullptr, 10);
}

// Splits paragraph text into plain stretches and [[links]].
void AppendSpans(std::vector<HelpSpan>& spans, std::string_view text) {
    while (!text.empty()) {
        std::size_t open = text.find("[[");
        // With no "[[", close becomes npos too, so the one test below covers both a missing opener
        // and an unclosed link.
        std::size_t close = open == std::string_view::npos ? open : text.find("]]", open + 2);
        if (close == std::string_view::npos) {
            spans.push_back({std::string(text), {}});
            return;
        }
        if (open > 0)
            spans.push_back({std::string(text.substr(0, open)), {}});
        // For "See [[editor|the location editor]]." open is 4, target becomes "editor", shown "the
        // location editor", and "." is left for the next round.
        std::string_view inner = text.substr(open + 2, close - open - 2);
        std::size_t bar = inner.find('|');
        std::string_view target = TrimLine(inner.substr(0, bar));
        std::string_view shown =
            bar == std::string_view::npos ? "" : TrimLine(inner.substr(bar + 1));
        // A link without a target, such as "[[|x]]", is kept as plain text with its brackets.
        if (target.empty())
            spans.push_back({std::string(text.substr(open, close + 2 - open)), {}});
        else
            spans.push_back({std::string(shown), std::string(target)});
        text.remove_prefix(close + 2);
    }
}

// Gathers the lines of one block and turns them into spans when it ends.
class BlockBuilder {
  public:
    explicit BlockBuilder(std::vector<HelpBlock>* out) : out_(out) {}
    void Retarget(std::vector<HelpBlock>* out) {
        // Text gathered so far belongs to the old list, so it is flushed before the pointer
        // changes.
        Finish();
        out_ = out;
    }
    void Start(HelpBlock::Kind kind) {
        Finish();
        kind_ = kind;
        open_ = true;
    }
    bool InItem() const { return open_ && kind_ == HelpBlock::Kind::Item; }
    void Add(std::string_view line) {
        if (!open_)
            Start(HelpBlock::Kind::Paragraph);
        if (!text_.empty())
            text_ += ' ';
        text_ += line;
    }
    void Finish() {
        if (open_ && !text_.empty()) {
            HelpBlock block;
            block.kind = kind_;
            AppendSpans(block.spans, text_);
            out_->push_back(std::move(block));
        }
        open_ = false;
        text_.clear();
    }

  private:
    // Not owned: points into the document being built and dangles once the vector holding that
    // topic reallocates.
    std::vector<HelpBlock>* out_;
    HelpBlock::Kind kind_ = HelpBlock::Kind::Paragraph;
    bool open_ = false;
    std::string text_;
};

} // namespace

HelpDocument ParseHelpText(std::string_view text) {
    HelpDocument doc;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    BlockBuilder blocks(&doc.introduction);
    bool haveTitle = false;
    bool inHeader = false; // right below a topic heading: fields may follow
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Tested on the untrimmed line, so an indented '#' is text. Skipping here, before the
        // blank-line test, lets a comment sit inside a paragraph or a topic's fields without
        // ending either.
        if (!raw.empty() && raw.front() == '#')
            continue;
        std::string_view line = TrimLine(raw);

        if (line.substr(0, 2) == "==") {
            std::string_view heading = TrimLine(line.substr(2));
            std::size_t colon = heading.find(':');
            blocks.Finish(); // before the topic list grows and moves its blocks
            HelpTopic topic;
            topic.id = std::string(TrimLine(heading.substr(0, colon)));
            // Only the first colon splits: "a: b: c" gives id "a" and title "b: c". "a:" leaves
            // the title empty, and the id replaces it below.
            topic.title = colon == std::string_view::npos
                              ? topic.id
                              : std::string(TrimLine(heading.substr(colon + 1)));
            if (topic.title.empty())
                topic.title = topic.id;
            doc.topics.push_back(std::move(topic));
            // The builder's old pointer may be stale by now, but the Finish above left nothing
            // open, so Retarget does not write through it.
            blocks.Retarget(&doc.topics.back().blocks);
            // A heading that comes before any title rules one out, so later lines are not mistaken
            // for it.
            haveTitle = true;
            inHeader = true;
            continue;
        }
        if (line.empty()) {
            blocks.Finish();
            inHeader = false;
            continue;
        }
        if (!haveTitle) {
            doc.title = std::string(line);
            haveTitle = true;
            continue;
        }
        if (inHeader) {
            HelpTopic& topic = doc.topics.back();
            if (auto words = Field(line, "keywords")) {
                // Empty entries are dropped: "search, , city" adds two keywords. A second keywords
                // line adds to the first.
                while (!words->empty()) {
                    std::size_t comma = words->find(',');
                    std::string_view word = TrimLine(words->substr(0, comma));
                    if (!word.empty())
                        topic.keywords.emplace_back(word);
                    words->remove_prefix(comma == std::string_view::npos ? words->size()
                                                                         : comma + 1);
                }
                continue;
            }
            // A value that is not a number falls through: the line ends the fields and is kept as
            // paragraph text.
            if (auto number = Field(line, "context")) {
                if (auto value = ParseNumber(*number)) {
                    topic.context = *value;
                    continue;
                }
            }
            inHeader = false;
        }
        // Trimming removed the indentation from `line`, so the raw one is asked; it cannot be
        // empty, since `line` is not.
        bool indented = raw.front() == ' ' || raw.front() == '\t';
        if (line.substr(0, 2) == "- ") {
            blocks.Start(HelpBlock::Kind::Item);
            blocks.Add(TrimLine(line.substr(2)));
        } else {
            if (blocks.InItem() && !indented)
                blocks.Start(HelpBlock::Kind::Paragraph);
            blocks.Add(line);
        }
    }
    // The last block may have no blank line after it to end it.
    blocks.Finish();
    return doc;
}

int FindHelpTopicByKey(const HelpDocument& doc, std::string_view key) {
    key = TrimLine(key);
    // A bare "==" heading makes a topic with an empty id, which an empty key would otherwise
    // match.
    if (key.empty())
        return -1;
    // Ids first, so that a keyword of one topic never hides another topic's id.
    for (std::size_t i = 0; i < doc.topics.size(); ++i)
        if (EqualIgnoringCase(doc.topics[i].id, key))
            return static_cast<int>(i);
    // Title and keywords are tried together for each topic, so an earlier topic's keyword wins
    // over a later topic's title.
    for (std::size_t i = 0; i < doc.topics.size(); ++i) {
        const HelpTopic& topic = doc.topics[i];
        if (EqualIgnoringCase(topic.title, key))
            return static_cast<int>(i);
        for (const std::string& word : topic.keywords)
            if (EqualIgnoringCase(word, key))
                return static_cast<int>(i);
    }
    return -1;
}

int FindHelpTopicByContext(const HelpDocument& doc, long context) {
    for (std::size_t i = 0; i < doc.topics.size(); ++i)
        if (doc.topics[i].context == context)
            return static_cast<int>(i);
    // Reached only when no topic declares the number. Ids compare by value, so "010" answers to
    // 10, and an id that is no number gives nullopt, which equals no context.
    for (std::size_t i = 0; i < doc.topics.size(); ++i)
        if (ParseNumber(doc.topics[i].id) == context)
            return static_cast<int>(i);
    return -1;
}
