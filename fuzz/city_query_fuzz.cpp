// Typed searches: the folding of the search list and the gazetteer's query.
// Properties: folding keeps the length, folds ASCII as ASCII folding does and
// leaves folded text as it is; any bytes as a query give at most the limit of
// cities, those it names whole first, then the most populous, each with its
// zone (and nothing at all when the city list is not installed).
//
// Input: any bytes, read as code page 1252 for the list and as UTF-8 for the query.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "platform/core/ascii_case.h"
#include "platform/core/search_fold.h"
#include "platform/zones/gazetteer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string folded = SearchFolded(input);
    FUZZ_CHECK(folded.size() == input.size());
    FUZZ_CHECK(SearchFolded(folded) == folded);
    for (std::size_t i = 0; i < input.size(); ++i)
        if (static_cast<unsigned char>(input[i]) < 0x80)
            FUZZ_CHECK(folded[i] == AsciiFold(input[i]));
    FUZZ_CHECK(StartsWithFolded(input, folded));

    std::string utf8;
    SearchFoldUtf8(input, utf8);
    std::string twice;
    SearchFoldUtf8(utf8, twice);
    FUZZ_CHECK(twice == utf8);

    constexpr std::size_t kLimit = 20;
    const ResultOf<std::vector<GazetteerCity>> found = FindCities(input, kLimit);
    const std::vector<GazetteerCity>& cities = found.value();
    FUZZ_CHECK(cities.size() <= kLimit);
    FUZZ_CHECK(!found.HasError() || cities.empty());
    for (std::size_t i = 0; i < cities.size(); ++i) {
        FUZZ_CHECK(!cities[i].zone.empty());
        FUZZ_CHECK(i == 0 || cities[i - 1].exact > cities[i].exact ||
                   (cities[i - 1].exact == cities[i].exact &&
                    cities[i - 1].population >= cities[i].population));
    }
    return 0;
}
