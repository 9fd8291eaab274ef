// Which catalog the program's texts come from: WIN.INI's sLanguage first, then
// LANGUAGE, then the locale of messages; English for C and POSIX and where no
// catalog matches.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/core/language_choice.h"
#include "tests/support/language_env.h"

namespace {

using Names = std::vector<std::string>;

// The catalogs the cases may find.
const std::set<std::string> kCatalogs = {"de", "fr", "pt_BR", "en_GB", "nb"};

std::string Chosen(const LanguageSources& sources) {
    return ChooseCatalog(WantedCatalogNames(sources),
                         [](const std::string& name) { return kCatalogs.count(name) > 0; });
}

struct Case {
    const char* name;
    LanguageSources sources; // sLanguage, LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    const char* chosen;      // "" for English
};

TEST(LanguageChoiceTest, ChoosesAsTheTableSays) {
    const Case cases[] = {
        // WIN.INI wins over the whole environment, in its codes or as a locale name.
        {"sLanguage code", {"deu", "fr", "fr_FR.UTF-8", "", ""}, "de"},
        {"sLanguage code in capitals", {"DEU", "", "fr_FR.UTF-8", "", ""}, "de"},
        {"sLanguage Brazilian", {"ptb", "", "de_DE.UTF-8", "", ""}, "pt_BR"},
        {"sLanguage locale name", {"de_AT", "", "fr_FR.UTF-8", "", ""}, "de"},
        {"sLanguage Norwegian", {"nor", "", "", "", ""}, "nb"},
        {"sLanguage English over a German locale", {"enu", "de", "de_DE.UTF-8", "", ""}, ""},
        {"sLanguage British English", {"eng", "", "de_DE.UTF-8", "", ""}, "en_GB"},
        {"sLanguage without a catalog", {"jpn", "de", "de_DE.UTF-8", "", ""}, ""},
        {"sLanguage under the C locale", {"fra", "", "C", "", ""}, "fr"},
        {"sLanguage blank", {"  ", "", "de_DE.UTF-8", "", ""}, "de"},
        // LANGUAGE: its list in order, the locale after it.
        {"LANGUAGE first", {"", "fr:de", "", "", "de_DE.UTF-8"}, "fr"},
        {"LANGUAGE order", {"", "de:fr", "", "", "fr_FR.UTF-8"}, "de"},
        {"LANGUAGE skips a language without catalog", {"", "it:fr", "", "", "de_DE.UTF-8"}, "fr"},
        {"LANGUAGE empty entries", {"", ":fr:", "", "", "de_DE.UTF-8"}, "fr"},
        {"LANGUAGE runs out, the locale counts", {"", "it:es", "", "", "de_DE.UTF-8"}, "de"},
        {"LANGUAGE English ends the list", {"", "it:en:fr", "", "", "de_DE.UTF-8"}, ""},
        {"LANGUAGE British English", {"", "en_GB:fr", "", "", "de_DE.UTF-8"}, "en_GB"},
        {"LANGUAGE territory falls back", {"", "fr_CA", "", "", "de_DE.UTF-8"}, "fr"},
        // Under C or POSIX, and with no locale named, LANGUAGE does not count.
        {"LANGUAGE under LC_ALL=C", {"", "fr", "C", "", "de_DE.UTF-8"}, ""},
        {"LANGUAGE under C.UTF-8", {"", "fr", "C.UTF-8", "", ""}, ""},
        {"LANGUAGE under POSIX", {"", "fr", "", "POSIX", ""}, ""},
        {"LANGUAGE without a locale", {"", "fr", "", "", ""}, ""},
        // The locale of messages: LC_ALL, else LC_MESSAGES, else LANG.
        {"LC_ALL over LANG", {"", "", "fr_FR.UTF-8", "", "de_DE.UTF-8"}, "fr"},
        {"LC_ALL over LC_MESSAGES", {"", "", "fr_FR.UTF-8", "de_DE.UTF-8", ""}, "fr"},
        {"LC_MESSAGES over LANG", {"", "", "", "de_DE.UTF-8", "fr_FR.UTF-8"}, "de"},
        {"LANG alone", {"", "", "", "", "de_DE.UTF-8"}, "de"},
        {"LC_ALL=C over LANG", {"", "", "C", "", "de_DE.UTF-8"}, ""},
        {"a territory's own catalog", {"", "", "", "", "pt_BR.UTF-8"}, "pt_BR"},
        {"another territory without one", {"", "", "", "", "pt_PT.UTF-8"}, ""},
        {"territory and modifier", {"", "", "", "", "de_CH.UTF-8@euro"}, "de"},
        {"Norwegian as no", {"", "", "", "", "no_NO.UTF-8"}, "nb"},
        {"an unknown language", {"", "", "", "", "xx_YY.UTF-8"}, ""},
        {"nothing set", {"", "", "", "", ""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chosen(c.sources), c.chosen) << c.name;
}

TEST(LanguageChoiceTest, NamesEachLanguageWithAndWithoutItsTerritoryAndModifier) {
    EXPECT_EQ(WantedCatalogNames({"", "", "", "", "de_CH.UTF-8@euro"}),
              (Names{"de_CH@euro", "de_CH", "de@euro", "de"}));
    EXPECT_EQ(WantedCatalogNames({"", "pt_BR:fr", "", "", "pt_BR.UTF-8"}),
              (Names{"pt_BR", "pt", "fr"}));
    EXPECT_EQ(WantedCatalogNames({"", "", "", "", "no_NO"}), (Names{"no_NO", "no", "nb"}));
    EXPECT_EQ(WantedCatalogNames({"", "fr:en_US:de", "", "", "de_DE"}),
              (Names{"fr", "en_US", "en"}));
    // A value that names no language names no catalog.
    EXPECT_EQ(WantedCatalogNames({"../../etc", "", "", "", ""}), Names{});
}

TEST(LanguageChoiceTest, KnowsTheClassicLanguageCodes) {
    const std::pair<const char*, const char*> codes[] = {
        {"deu", "de"}, {"fra", "fr"},    {"esp", "es"},    {"esn", "es"}, {"ita", "it"},
        {"ptg", "pt"}, {"ptb", "pt_BR"}, {"nld", "nl"},    {"sve", "sv"}, {"dan", "da"},
        {"nor", "nb"}, {"fin", "fi"},    {"enu", "en_US"}, {"Fra", "fr"}, {"de", "de"},
    };
    for (const auto& [code, name] : codes)
        EXPECT_EQ(LanguageFromWinIni(code), name) << code;
}

// The choice stops at the first catalog that loads: one that does not (a broken
// file) is passed over for the next.
TEST(LanguageChoiceTest, PassesOverACatalogThatDoesNotLoad) {
    std::vector<std::string> tried;
    const std::string chosen =
        ChooseCatalog({"de_DE", "de", "fr", "en"}, [&](const std::string& name) {
            tried.push_back(name);
            return name == "fr";
        });
    EXPECT_EQ(chosen, "fr");
    EXPECT_EQ(tried, (Names{"de_DE", "de", "fr"}));
}

using LanguageSourcesTest = TempDirTest;

TEST_F(LanguageSourcesTest, ReadsSLanguageFromWinIniAndTheRestFromTheEnvironment) {
    WriteText(Path("WIN.INI"), "[windows]\nsLanguage=fra\n[Intl]\nsLanguage = deu \niTime=1\n");
    ScopedLanguage locale({"fr:it", "C.UTF-8", "es_ES.UTF-8", nullptr});
    const LanguageSources s = CurrentLanguageSources();
    EXPECT_EQ(s.sLanguage, "deu");
    EXPECT_EQ(s.language, "fr:it");
    EXPECT_EQ(s.lcAll, "C.UTF-8");
    EXPECT_EQ(s.lcMessages, "es_ES.UTF-8");
    EXPECT_EQ(s.lang, "");
}

} // namespace
