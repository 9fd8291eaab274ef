#pragma once
// The gazetteer's answers as the tests of finding compare them: the cities a
// query finds (a failure to answer fails the test), and their English names.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/zones/gazetteer.h"

inline std::vector<GazetteerCity> Find(std::string_view query, std::size_t limit = 100) {
    ResultOf<std::vector<GazetteerCity>> found = FindCities(query, limit);
    EXPECT_FALSE(found.HasError()) << found.result().ErrorString();
    return found.release();
}

// "Springfield, Illinois": the English name and state of each city found.
inline std::vector<std::string> Names(const std::vector<GazetteerCity>& cities) {
    std::vector<std::string> names;
    for (const GazetteerCity& c : cities)
        names.push_back(c.englishState.empty() ? c.englishName
                                               : c.englishName + ", " + c.englishState);
    return names;
}
