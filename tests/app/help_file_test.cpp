// The shipped help file: the topics the program and the editor open exist, and
// every link leads somewhere.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clock/help_topics.h"
#include "platform/core/help_file.h"

namespace {

// Reads the help text from the source tree and parses it anew for each test. A file that cannot be
// opened raises no error here: the text stays empty, and the callers' own checks have to notice.
HelpDocument ShippedHelp() {
    std::ifstream in(std::string(HORALUX_SOURCE_DIR) + "/resources/" + kHelpFileName,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ParseHelpText(text.str());
}

TEST(ShippedHelpFile, HasTitleIntroductionAndTheTopicsUsersNeed) {
    HelpDocument doc = ShippedHelp();
    EXPECT_EQ(doc.title, "Horalux Help");
    EXPECT_FALSE(doc.introduction.empty());
    for (const char* key :
         {"search", "area code", "display", "minimise", "local time zone", "daylight saving", "DST",
          "Add/Edit Database", "always on top", "ZONEBOOK.DTA", "ORBIS.INI"}) {
        // A negative index means no topic has the key, so the test must stop here, before the
        // index is cast to an unsigned type and used.
        int index = FindHelpTopicByKey(doc, key);
        ASSERT_GE(index, 0) << key;
        EXPECT_FALSE(doc.topics[static_cast<std::size_t>(index)].blocks.empty()) << key;
    }
}

// The viewer has a topic list and links, no index: the front page points there.
TEST(ShippedHelpFile, FrontPagePromisesNoIndex) {
    HelpDocument doc = ShippedHelp();
    std::string text;
    for (const HelpBlock& block : doc.introduction)
        for (const HelpSpan& span : block.spans)
            text += span.text + " ";
    EXPECT_EQ(text.find("index"), std::string::npos) << text;
    EXPECT_NE(text.find("list at the left"), std::string::npos) << text;
}

TEST(ShippedHelpFile, DaylightSavingTopicIsFoundByKeyAndByContext) {
    HelpDocument doc = ShippedHelp();
    int byKey = FindHelpTopicByKey(doc, kDaylightSavingHelpTopic);
    ASSERT_GE(byKey, 0);
    // Both lookups must give the same index, so a context number that leads to some other existing
    // topic fails too.
    EXPECT_EQ(FindHelpTopicByContext(doc, kDaylightSavingHelpContext), byKey);
    EXPECT_EQ(doc.topics[static_cast<std::size_t>(byKey)].title, "Daylight saving rules");
}

TEST(ShippedHelpFile, EveryLinkNamesAnExistingTopicAndIdsAreDistinct) {
    HelpDocument doc = ShippedHelp();
    // Without a minimum, a help file that parsed to nothing would pass the loop below unchecked.
    ASSERT_GE(doc.topics.size(), 5u);
    int links = 0;
    for (std::size_t i = 0; i < doc.topics.size(); ++i) {
        // Looking up a topic's own id must lead back to its own position. If topics 2 and 6 shared
        // an id, the lookup could give only one index for both, and the other topic would fail.
        EXPECT_EQ(FindHelpTopicByKey(doc, doc.topics[i].id), static_cast<int>(i))
            << doc.topics[i].id;
        for (const HelpBlock& block : doc.topics[i].blocks)
            for (const HelpSpan& span : block.spans)
                if (!span.target.empty()) {
                    ++links;
                    EXPECT_GE(FindHelpTopicByKey(doc, span.target), 0)
                        << span.target << " in " << doc.topics[i].id;
                }
    }
    // Guards against a pass in which no span had a target and so no link was checked.
    EXPECT_GT(links, 0);
}

// A topic's text, its blocks joined by blanks (a paragraph's lines are already
// one text).
std::string TopicText(const HelpDocument& doc, const char* key) {
    // An unknown key gives an empty text instead of a failure; the caller has to check for it.
    const int index = FindHelpTopicByKey(doc, key);
    std::string text;
    if (index < 0)
        return text;
    for (const HelpBlock& block : doc.topics[static_cast<std::size_t>(index)].blocks)
        for (const HelpSpan& span : block.spans)
            text += span.text + " ";
    return text;
}

// What the help says matches what the program does: the window menu opens with
// Alt+W (desktops keep Alt+Space), and the database lives in the data directory.
TEST(ShippedHelpFile, NamesTheMenuKeyAndWhereTheDatabaseIs) {
    HelpDocument doc = ShippedHelp();
    const struct {
        const char* key;
        std::vector<std::string> says;
        std::vector<std::string> doesNotSay;
    } cases[] = {
        {"menu", {"Alt+W"}, {"press Alt+Space)"}},
        {"local time zone", {"Alt+W"}, {"or Alt+Space)"}},
        {"ZONEBOOK.DTA",
         {"data directory", "$HORALUX_DATA_DIR", "~/.local/share/horalux", "ZONEBOOK.TZ"},
         {"directory Horalux is started"}},
        // Every command of the menu, with its key, and how to leave the menu.
        {"menu",
         {"Follow System Rules", "Find City...\" (F3)", "World View...\" (F4)", "Pin to World View",
          "\"Help\" (F1)", "Escape closes it"},
         {}},
        // The search folds accents, as the program does.
        {"search", {"accents", "Find City"}, {"matched as typed"}},
        {"find city", {"Add and Pin", "15,000", "accents", "GeoNames"}, {}},
        {"pin", {"Pin to World View", "Delete", "Alt+Up", "Time here", "24"}, {}},
        {"follow system rules", {"Follow its zone", "Find City", "ZONEBOOK.TZ"}, {}},
    };
    for (const auto& c : cases) {
        std::string text = TopicText(doc, c.key);
        for (char& ch : text)
            if (ch == '\n')
                ch = ' ';
        ASSERT_FALSE(text.empty()) << c.key;
        for (const std::string& part : c.says)
            EXPECT_NE(text.find(part), std::string::npos) << c.key << ": " << part;
        for (const std::string& part : c.doesNotSay)
            EXPECT_EQ(text.find(part), std::string::npos) << c.key << ": " << part;
    }
}

} // namespace
