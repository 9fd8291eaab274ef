// The gazetteer's table of cities as it crosses from the process that reads the
// library: every fact comes back as it went, and bytes that are not one whole
// table (cut short at any point, too long, an offset past the texts, texts
// without their last NUL) are refused.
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

CityTable TwoCities() {
    CityTable table;
    CityTexts munich{"M\u00fcnchen", "Bayern",  "Deutschland", "Munich",
                     "Bavaria",      "Germany", "DE",          "Europe/Berlin"};
    CityTexts tabwakea{"Tabwakea", "",         "Kiribati", "Tabwakea",
                       "",         "Kiribati", "KI",       "Pacific/Kiritimati"};
    EXPECT_TRUE(table.Add(munich, 1260391, 48.14, 11.58));
    EXPECT_TRUE(table.Add(tabwakea, 2311, 2.02, -157.49));
    return table;
}

TEST(CityTable, EveryFactComesBackFromItsBytes) {
    const CityTable table = TwoCities();
    const std::optional<CityTable> back = CityTable::FromBytes(table.Bytes());
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Facts(back->City(i)), Facts(table.City(i))) << i;
        EXPECT_EQ(back->Name(i), table.Name(i));
        EXPECT_EQ(back->EnglishName(i), table.EnglishName(i));
        EXPECT_EQ(back->Population(i), table.Population(i));
    }
    EXPECT_EQ(Facts(back->City(0)),
              std::vector<std::string>({"M\u00fcnchen", "Bayern", "Deutschland", "Munich",
                                        "Bavaria", "Germany", "DE", "Europe/Berlin",
                                        std::to_string(48.14), std::to_string(11.58), "1260391"}));
    EXPECT_EQ(back->City(1).state, "");
    const std::optional<CityTable> empty = CityTable::FromBytes(CityTable().Bytes());
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size(), 0u);
}

TEST(CityTable, ATextEndsAtANulItHolds) {
    CityTable table;
    const std::string name("Mum\0bai", 7);
    ASSERT_TRUE(table.Add({name, "", "", name, "", "", "IN", "Asia/Kolkata"}, 1, 0, 0));
    EXPECT_EQ(table.Name(0), "Mum");
    EXPECT_EQ(table.City(0).englishName, "Mum");
}

TEST(CityTable, BytesThatAreNotOneWholeTableAreRefused) {
    const std::string bytes = TwoCities().Bytes();
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(CityTable::FromBytes(std::string_view(bytes).substr(0, size)).has_value())
            << "cut to " << size << " of " << bytes.size();
    EXPECT_FALSE(CityTable::FromBytes(bytes + '\0').has_value());

    std::string magic = bytes;
    magic[0] = 'X';
    EXPECT_FALSE(CityTable::FromBytes(magic).has_value());

    std::string unended = bytes;
    unended.back() = 'x';
    EXPECT_FALSE(CityTable::FromBytes(unended).has_value());

    // The first city's first text offset, after the magic and the two counts.
    std::string past = bytes;
    const std::uint32_t beyond = 0xFFFFFFF0;
    std::memcpy(past.data() + 24, &beyond, sizeof beyond);
    EXPECT_FALSE(CityTable::FromBytes(past).has_value());
}

} // namespace
