// The gazetteer's record reader held against the library itself over every city
// of a library (gazetteer_check.h): the machine's libgeonames, whatever its
// release, since the reader and the library read the same bytes; and the
// suite's own. The names are compared as the gazetteer gives them, in English
// and in two languages of the machine's catalogs.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "platform/zones/gazetteer_check.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/scoped_language.h"

namespace {

GeonamesRecordCheck Check(const std::string& library, const char* language) {
    ScopedMessagesLanguage scoped(language);
    const ResultOf<GeonamesRecordCheck> check = CheckGeonamesRecords(library.c_str());
    EXPECT_FALSE(check.HasError()) << check.result().ErrorString();
    const GeonamesRecordCheck& c = check.value();
    std::cout << library << (language ? std::string(" in ") + language : std::string()) << ": "
              << c.cities << " cities, " << c.read << " read as the library says, " << c.refused
              << " refused, " << c.differing << " differing"
              << (c.firstDifference.empty() ? "" : " (first: " + c.firstDifference + ")") << "\n";
    return c;
}

TEST(GeonamesRecords, EveryRecordOfTheMachinesCityListReadsAsTheLibrarySaysIt) {
    MachineGazetteer machine;
    for (const char* language : {static_cast<const char*>(nullptr), "de", "fr"}) {
        const GeonamesRecordCheck c = Check(MachineGazetteerLibrary(), language);
        EXPECT_GT(c.cities, 0);
        EXPECT_EQ(c.read, c.cities) << (language ? language : "English");
        EXPECT_EQ(c.refused, 0);
        EXPECT_EQ(c.differing, 0) << c.firstDifference;
    }
}

TEST(GeonamesRecords, EveryRecordOfTheSuitesCityListReadsAsTheLibrarySaysIt) {
    for (const char* language : {static_cast<const char*>(nullptr), "de", "fr", "es"}) {
        const GeonamesRecordCheck c = Check(FixtureGazetteerLibrary(), language);
        EXPECT_EQ(c.cities, 91);
        EXPECT_EQ(c.read, c.cities) << (language ? language : "English");
        EXPECT_EQ(c.differing, 0) << c.firstDifference;
    }
}

} // namespace
