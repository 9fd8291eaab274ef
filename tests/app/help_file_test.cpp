// The shipped help file: the topics the program and the editor open exist, and
// every link leads somewhere.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/core/help_topics.h"
#include "platform/core/help_file.h"

namespace {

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
        int index = FindHelpTopicByKey(doc, key);
        ASSERT_GE(index, 0) << key;
        EXPECT_FALSE(doc.topics[static_cast<std::size_t>(index)].blocks.empty()) << key;
    }
}

TEST(ShippedHelpFile, DaylightSavingTopicIsFoundByKeyAndByContext) {
    HelpDocument doc = ShippedHelp();
    int byKey = FindHelpTopicByKey(doc, kDaylightSavingHelpTopic);
    ASSERT_GE(byKey, 0);
    EXPECT_EQ(FindHelpTopicByContext(doc, kDaylightSavingHelpContext), byKey);
    EXPECT_EQ(doc.topics[static_cast<std::size_t>(byKey)].title, "Daylight saving rules");
}

TEST(ShippedHelpFile, EveryLinkNamesAnExistingTopicAndIdsAreDistinct) {
    HelpDocument doc = ShippedHelp();
    ASSERT_GE(doc.topics.size(), 5u);
    int links = 0;
    for (std::size_t i = 0; i < doc.topics.size(); ++i) {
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
    EXPECT_GT(links, 0);
}

} // namespace
