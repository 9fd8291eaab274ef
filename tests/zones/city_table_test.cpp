// The gazetteer's cities as they cross from the process that reads the library:
// every fact comes back as it went, part after part, a text kept inside the
// bytes it was read from as well as one kept on its own; bytes that are not one
// whole part (cut short at any point, too long, not the builder's) are refused,
// and a text said to lie past the texts is read no further than their end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/zones/city_table.h"

namespace {

std::vector<std::string> Facts(const GazetteerCity& c) {
    return {c.name,
            c.state,
            c.country,
            c.englishName,
            c.englishState,
            c.englishCountry,
            c.countryCode,
            c.zone,
            std::to_string(c.latitude),
            std::to_string(c.longitude),
            std::to_string(c.population)};
}

// Munich with its names in German, its English texts read from one block as a
// reader reads them from a record; Tabwakea, without a state, from no block.
std::string TwoCities() {
    static const std::string record("Munich\0Bavaria\0Germany\0DE\0Europe/Berlin", 40);
    const std::string_view r(record);
    CityPartBuilder part;
    EXPECT_TRUE(part.Add({"M\u00fcnchen", "Bayern", "Deutschland", r.substr(0, 6), r.substr(7, 7),
                          r.substr(15, 7), r.substr(23, 2), r.substr(26, 13), "2867714", "02"},
                         1260391, 48.14, 11.58, r));
    EXPECT_TRUE(part.Add({"Tabwakea", "", "Kiribati", "Tabwakea", "", "Kiribati", "KI",
                          "Pacific/Kiritimati", "", ""},
                         2311, 2.02, -157.49));
    EXPECT_EQ(part.size(), 2u);
    return part.Bytes();
}

const std::vector<std::string> kMunich = {"M\u00fcnchen",
                                          "Bayern",
                                          "Deutschland",
                                          "Munich",
                                          "Bavaria",
                                          "Germany",
                                          "DE",
                                          "Europe/Berlin",
                                          std::to_string(48.14),
                                          std::to_string(11.58),
                                          "1260391"};
const std::vector<std::string> kTabwakea = {
    "Tabwakea", "",   "Kiribati",           "Tabwakea",           "",
    "Kiribati", "KI", "Pacific/Kiritimati", std::to_string(2.02), std::to_string(-157.49),
    "2311"};

// A city's GeoNames id comes back as a number; a city read without one, or
// whose id is not a number that fits, has none.
TEST(CityTable, AnIdComesBackAsANumber) {
    const struct {
        const char* id;
        std::uint32_t number;
    } cases[] = {
        {"2867714", 2867714}, {"", 0},           {"28677x4", 0},
        {"-2867714", 0},      {"9999999999", 0}, {"099", 99},
    };
    for (const auto& c : cases) {
        CityPartBuilder part;
        ASSERT_TRUE(part.Add({"Munich", "Bavaria", "Germany", "Munich", "Bavaria", "Germany", "DE",
                              "Europe/Berlin", c.id, "02"},
                             1260391, 48.14, 11.58));
        CityTable table;
        ASSERT_TRUE(table.AddPart(part.Bytes()));
        EXPECT_EQ(table.City(0).id, c.number) << c.id;
        EXPECT_EQ(table.City(0).englishName, "Munich") << c.id;
    }
}

TEST(CityTable, EveryFactComesBackFromItsPartsInOrder) {
    const std::string bytes = TwoCities();
    CityTable table;
    ASSERT_TRUE(table.AddPart(bytes));
    ASSERT_TRUE(table.AddPart(bytes));
    ASSERT_TRUE(table.AddPart(CityPartBuilder().Bytes())); // an empty part adds none
    ASSERT_EQ(table.size(), 4u);
    for (std::size_t first : {0u, 2u}) {
        EXPECT_EQ(Facts(table.City(first)), kMunich) << first;
        EXPECT_EQ(Facts(table.City(first + 1)), kTabwakea) << first;
        const CityTable::Names munich = table.NamesOf(first);
        EXPECT_EQ(munich.name, "M\u00fcnchen");
        EXPECT_EQ(munich.englishName, "Munich");
        EXPECT_EQ(munich.population, 1260391u);
        // The keys of its names in the catalogs.
        EXPECT_EQ(table.TextsOf(first).id, "2867714");
        EXPECT_EQ(table.TextsOf(first).adminCode, "02");
        EXPECT_EQ(table.TextsOf(first + 1).id, "");
    }
    EXPECT_EQ(table.NamesOf(1).englishName, "Tabwakea");
}

TEST(CityTable, ACityWithATextLongerThanAnyNameIsNotAdded) {
    CityPartBuilder part;
    const std::string longName(kLongestCityText + 1, 'a');
    EXPECT_FALSE(part.Add({longName, "", "", longName, "", "", "XX", "UTC", "", ""}, 1, 0, 0));
    EXPECT_EQ(part.size(), 0u);
    const std::string longest(kLongestCityText, 'a');
    EXPECT_TRUE(part.Add({longest, "", "", longest, "", "", "XX", "UTC", "", ""}, 1, 0, 0));
    CityTable table;
    ASSERT_TRUE(table.AddPart(part.Bytes()));
    EXPECT_EQ(table.City(0).name, longest);
}

TEST(CityTable, BytesThatAreNotOneWholePartAreRefused) {
    const std::string bytes = TwoCities();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        CityTable table;
        EXPECT_FALSE(table.AddPart(std::string_view(bytes).substr(0, size)))
            << "cut to " << size << " of " << bytes.size();
        EXPECT_EQ(table.size(), 0u);
    }
    CityTable table;
    EXPECT_FALSE(table.AddPart(bytes + '\0'));
    std::string magic = bytes;
    magic[0] = 'X';
    EXPECT_FALSE(table.AddPart(magic));
    EXPECT_EQ(table.size(), 0u);
}

TEST(CityTable, ATextSaidToLiePastTheTextsIsReadNoFurtherThanTheirEnd) {
    std::string bytes = TwoCities();
    // The first city's name: its offset is the row's first word, after the head.
    const std::uint32_t beyond = 0xFFFFFFF0;
    std::memcpy(bytes.data() + kCityPartHead, &beyond, sizeof beyond);
    CityTable table;
    ASSERT_TRUE(table.AddPart(bytes));
    EXPECT_EQ(table.City(0).name, "");
    EXPECT_EQ(table.NamesOf(0).name, "");
    EXPECT_EQ(table.City(0).englishName, "Munich");
}

} // namespace
