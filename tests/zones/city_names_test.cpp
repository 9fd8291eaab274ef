// The keys the city index keeps names by and reads typed names as: folded,
// without the marks people leave out, "St" as "Saint", with their word starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/zones/city_names.h"

namespace {

struct KeyCase {
    const char* name;
    const char* text;
    std::vector<std::uint8_t> starts;
};

TEST(CityNames, AKeyIsTheFoldedNameWithoutItsMarksAndWithItsWordStarts) {
    const KeyCase cases[] = {
        {"Mumbai", "mumbai", {0}},
        {"Rio de Janeiro", "riodejaneiro", {0, 3, 5}},
        {"S\u00e3o Paulo", "saopaulo", {0, 3}},
        {"Nuku'alofa", "nukualofa", {0}},         // an apostrophe parts no words
        {"N\u2019Djam\u00e9na", "ndjamena", {0}}, // nor does the typographic one
        {"Dumont-d'Urville", "dumontdurville", {0, 6}},
        {"Saint-Jean-sur-Richelieu", "saintjeansurrichelieu", {0, 5, 9, 12}},
        {"St. John's", "saintjohns", {0, 5}},
        {"St John's", "saintjohns", {0, 5}},
        {"ST JOHNS", "saintjohns", {0, 5}},
        {"Stanley", "stanley", {0}}, // a word that begins with St
        {"Fort St. John", "fortsaintjohn", {0, 4, 9}},
        {"West", "west", {0}},                                 // st that ends a word
        {"  Ho\u00a0Chi\u2010Minh  ", "hochiminh", {0, 2, 5}}, // other blanks and dashes
        {"\u041c\u043e\u0441\u043a\u0432\u0430", "\u043c\u043e\u0441\u043a\u0432\u0430", {0}},
        {"\u5317\u4eac\u5e02", "\u5317\u4eac\u5e02", {0}}, // kept as it is
        {"'-.", "", {}},                                   // no letter at all
        {"", "", {}},
    };
    for (const KeyCase& c : cases) {
        const NameKey key = NameKeyOf(c.name);
        EXPECT_EQ(key.text, c.text) << c.name;
        EXPECT_EQ(key.starts, c.starts) << c.name;
    }
}

TEST(CityNames, AKeyLongerThanAKeyHoldsIsCutAtACharacter) {
    const std::string name = std::string(254, 'a') + "\u00fc\u00fcb";
    const NameKey key = NameKeyOf(name + " more words");
    EXPECT_EQ(key.text, std::string(254, 'a') + "u"); // folded ü is one byte
    const NameKey wide = NameKeyOf(std::string(254, 'a') + "\u5317");
    EXPECT_EQ(wide.text, std::string(254, 'a')); // three bytes do not fit in one
    EXPECT_EQ(wide.starts, std::vector<std::uint8_t>{0});
}

TEST(CityNames, ATypedNameEndingInStMayStillBecomeAnotherWord) {
    const struct {
        const char* typed;
        std::vector<std::string> keys;
    } cases[] = {
        {"St", {"st", "saint"}}, // Stockholm or St. Petersburg
        {"st. p", {"saintp"}},        {"St ", {"saint"}},
        {"St Johns", {"saintjohns"}}, {"Fort St", {"fortst", "fortsaint"}},
        {"Saint", {"saint"}},         {"Sto", {"sto"}},
        {"New-York", {"newyork"}},    {" - ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedNameKeys(c.typed), c.keys) << c.typed;
}

TEST(CityNames, AKeyIsFoundAtAWordStartAndWholeOnlyFromItsFirst) {
    NameKeys keys;
    const std::uint32_t rio = keys.Add("Rio de Janeiro");
    const std::uint32_t none = keys.Add("...");
    const std::uint32_t bern = keys.Add("Bern");
    EXPECT_EQ(none, NameKeys::kNone);
    EXPECT_EQ(keys.Text(rio), "riodejaneiro");
    EXPECT_EQ(keys.Text(bern), "bern");
    const struct {
        std::uint32_t key;
        const char* typed;
        NameMatch match;
    } cases[] = {
        {rio, "rio", NameMatch::Word},     {rio, "riodejaneiro", NameMatch::Whole},
        {rio, "janeiro", NameMatch::Word}, {rio, "dejan", NameMatch::Word},
        {rio, "aneiro", NameMatch::None},  {rio, "riodejaneiros", NameMatch::None},
        {bern, "bern", NameMatch::Whole},  {bern, "be", NameMatch::Word},
        {bern, "ern", NameMatch::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys.Match(c.key, c.typed), c.match) << c.typed;
    // Keys packed by one arena read alike from another.
    NameKeys other;
    other.Add("Mumbai");
    const std::uint32_t base = other.AddPacked(keys.Packed());
    EXPECT_EQ(other.Text(base + bern), "bern");
    EXPECT_EQ(other.Match(base + rio, "janeiro"), NameMatch::Word);
}

} // namespace
