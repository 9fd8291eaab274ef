// The program's texts through the markers, with the tests' own catalogs chosen
// as the program chooses: by the environment and by WIN.INI.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/core/catalog_locate.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "tests/support/language_env.h"

namespace {

using TranslationTest = TempDirTest;

// Looks the same catalog up in both encodings. The plain calls give code page 1252, where Ü is the
// byte DC, and the Utf8 calls give UTF-8, where it is C3 9C.
TEST_F(TranslationTest, GermanTextsInCodePage1252AndInUtf8) {
    ScopedLanguage german(ScopedLanguage::German());
    EXPECT_EQ(TranslationLanguage(), "de");
    EXPECT_TRUE(TranslationCatalogPath().ends_with("/de/LC_MESSAGES/horalux.mo"))
        << TranslationCatalogPath();
    EXPECT_STREQ(Translated("Cancel"), "Abbrechen");
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, the
    // "be" of "bernehmen" would become part of the number.
    EXPECT_STREQ(Translated("OK"), "\xDC"
                                   "bernehmen");
    EXPECT_STREQ(TranslatedUtf8("OK"), "\xC3\x9C"
                                       "bernehmen");
    // The context is part of the key. "&Close" has its mnemonic on S in the window menu and on c
    // on a button, so the two entries must not be mixed up.
    EXPECT_STREQ(TranslatedIn("window menu", "&Close"), "&Schlie\xDF"
                                                        "en");
    EXPECT_STREQ(TranslatedUtf8In("button", "&Close"), "S&chlie\xC3\x9F"
                                                       "en");
    EXPECT_STREQ(TranslatedPlural("%d location", "%d locations", 1), "%d Ort");
    EXPECT_STREQ(TranslatedPlural("%d location", "%d locations", 3), "%d Orte");
    EXPECT_STREQ(TranslatedUtf8Plural("%d location", "%d locations", 0), "%d Orte");
    // What the catalog lacks, or code page 1252 cannot hold, is the English text.
    const char* english = "Not in any catalog";
    // EXPECT_EQ on two char pointers compares addresses, so the caller's own pointer has to come
    // back, not an equal copy.
    EXPECT_EQ(Translated(english), english);
    // The German entry is "Łódź". Code page 1252 has no Ł or ź, so the whole text falls back to
    // English, while the UTF-8 call below still delivers it.
    EXPECT_STREQ(Translated("Sample city"), "Sample city");
    EXPECT_STREQ(TranslatedUtf8("Sample city"), "\xC5\x81\xC3\xB3"
                                                "d\xC5\xBA");
    // The catalog has "Cancel" without a context, but an unknown context does not fall back to
    // that entry.
    EXPECT_STREQ(TranslatedIn("no such context", "Cancel"), "Cancel");
    EXPECT_STREQ(TranslatedPluralIn("no such context", "%d location", "%d locations", 2),
                 "%d locations");
}

TEST_F(TranslationTest, EnglishUnderTheCLocaleWhateverLanguageSays) {
    // The C locale in second place wins over the list before it and over the German locales after
    // it.
    ScopedLanguage c({"de:fr", "C.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"});
    EXPECT_EQ(TranslationLanguage(), "");
    EXPECT_EQ(TranslationCatalogPath(), "");
    const char* cancel = "Cancel";
    EXPECT_EQ(Translated(cancel), cancel);
    EXPECT_STREQ(TranslatedIn("window menu", "&Close"), "&Close");
    // Without a catalog the English rule decides: 1 takes the singular, 0 and 2 the plural.
    EXPECT_STREQ(TranslatedPlural("%d location", "%d locations", 0), "%d locations");
    EXPECT_STREQ(TranslatedPlural("%d location", "%d locations", 1), "%d location");
    EXPECT_STREQ(TranslatedUtf8Plural("%d location", "%d locations", 2), "%d locations");
}

TEST_F(TranslationTest, LanguageListAndEachCatalogsPluralRule) {
    {
        // The list goes before the locale, and its first name with a usable catalog wins: "fr",
        // although the locale is German.
        ScopedLanguage frenchFirst({"fr:de", nullptr, nullptr, "de_DE.UTF-8"});
        EXPECT_EQ(TranslationLanguage(), "fr");
        EXPECT_STREQ(Translated("Cancel"), "Annuler");
        // French takes the singular for 0, English and German the plural.
        EXPECT_EQ(FillIn(TranslatedPlural("%d location", "%d locations", 0), {"0"}), "0 lieu");
        EXPECT_EQ(FillIn(TranslatedPlural("%d location", "%d locations", 2), {"2"}), "2 lieux");
        // A text the French catalog lacks is English, not the next language's.
        EXPECT_STREQ(Translated("Help"), "Help");
    }
    {
        ScopedLanguage brazil({nullptr, nullptr, nullptr, "pt_BR.UTF-8"});
        EXPECT_EQ(TranslationLanguage(), "pt_BR");
        EXPECT_STREQ(Translated("Cancel"), "Cancelar");
    }
    {
        // Portuguese of Portugal does not borrow the Brazilian catalog; with no match the language
        // is empty and the texts stay English.
        ScopedLanguage portugal({nullptr, nullptr, nullptr, "pt_PT.UTF-8"});
        EXPECT_EQ(TranslationLanguage(), "");
        EXPECT_STREQ(Translated("Cancel"), "Cancel");
    }
}

TEST_F(TranslationTest, SLanguageInWinIniWinsOverTheEnvironment) {
    // The file is written before each ScopedLanguage, so that it is in place when the language is
    // chosen.
    WriteText(Path("WIN.INI"), "[intl]\nsLanguage=deu\n");
    {
        // By the environment alone this would be English, as the C locale overrules "fr"; "deu"
        // from the file still gives German.
        ScopedLanguage c({"fr", "C.UTF-8", nullptr, nullptr});
        EXPECT_EQ(TranslationLanguage(), "de");
        EXPECT_STREQ(Translated("Cancel"), "Abbrechen");
    }
    // English in the file is a choice too, not a missing entry: it keeps the French locale from
    // being used.
    WriteText(Path("WIN.INI"), "[intl]\nsLanguage=enu\n");
    ScopedLanguage french({nullptr, "fr_FR.UTF-8", nullptr, nullptr});
    EXPECT_EQ(TranslationLanguage(), "");
    EXPECT_STREQ(Translated("Cancel"), "Cancel");
}

TEST_F(TranslationTest, TextsHandedOutStayWhenTheLanguageChanges) {
    // Declared outside the block so that the pointer outlives the German setting it was obtained
    // under.
    const char* german = nullptr;
    {
        ScopedLanguage de(ScopedLanguage::German());
        german = Translated("Cancel");
    }
    ScopedLanguage fr({nullptr, "fr_FR.UTF-8", nullptr, nullptr});
    EXPECT_STREQ(Translated("Cancel"), "Annuler");
    // Reads through the old pointer after a French lookup of the same text. It would fail if a
    // language change freed or reused the strings already handed out.
    EXPECT_STREQ(german, "Abbrechen");
}

TEST_F(TranslationTest, ABrokenCatalogIsPassedOverForTheNextLanguage) {
    ScopedLanguage list({"de:fr", nullptr, nullptr, "de_DE.UTF-8"});
    const std::string dir = Path("locale");
    std::filesystem::create_directories(dir + "/de/LC_MESSAGES");
    std::filesystem::create_directories(dir + "/fr/LC_MESSAGES");
    // At 37 bytes this is longer than the 28-byte header of a .mo file, so a check of the length
    // alone would not turn it down.
    WriteText(dir + "/de/LC_MESSAGES/horalux.mo", "not a catalog at all, but long enough");
    std::filesystem::copy_file(std::string(HORALUX_TEST_TRANSLATIONS) +
                                   "/fr/LC_MESSAGES/horalux.mo",
                               dir + "/fr/LC_MESSAGES/horalux.mo");
    setenv("HORALUX_LOCALE_DIR", dir.c_str(), 1); // put back by `list`
    // The directory changed after `list` was set up, so the choice has to be made again. The
    // broken "de" is skipped and "fr" is taken.
    ChooseTranslationLanguage();
    EXPECT_EQ(TranslationLanguage(), "fr");
    EXPECT_STREQ(Translated("Cancel"), "Annuler");
}

} // namespace

namespace {

// A language name is looked up as a name, never followed as a path out of the
// catalogs' directory.
TEST_F(TranslationTest, FindsCatalogsByNameOnly) {
    // FindCatalog gets its language as an argument; the object is here to restore the directory
    // variable changed below.
    ScopedLanguage any(ScopedLanguage::German());
    const std::string fixture = HORALUX_TEST_TRANSLATIONS;
    EXPECT_EQ(FindCatalog("fr"), fixture + "/fr/LC_MESSAGES/horalux.mo");
    EXPECT_EQ(FindCatalog("it"), "");
    // From inside de, "../fr" would lead to a real catalog. The check below proves that file
    // exists, so the empty result means the name was refused, not that nothing was there.
    setenv("HORALUX_LOCALE_DIR", (fixture + "/de").c_str(), 1); // put back by `any`
    EXPECT_TRUE(std::filesystem::exists(fixture + "/de/../fr/LC_MESSAGES/horalux.mo"));
    EXPECT_EQ(FindCatalog("../fr"), "");
    EXPECT_EQ(FindCatalog(".."), "");
    EXPECT_EQ(FindCatalog(""), "");
}

} // namespace

namespace {

// A program run where it was built finds the catalogs po/ built beside it.
TEST_F(TranslationTest, LooksInTheBuildTreeAndFirstWhereTheEnvironmentSays) {
    ScopedLanguage any(ScopedLanguage::German());
    std::vector<std::string> dirs = CatalogDirectories();
    ASSERT_FALSE(dirs.empty());
    EXPECT_EQ(dirs.front(), HORALUX_TEST_TRANSLATIONS);
    unsetenv("HORALUX_LOCALE_DIR"); // put back by `any`
    // No new choice of language is needed in between: the list follows the environment at each
    // call.
    dirs = CatalogDirectories();
    EXPECT_NE(std::find(dirs.begin(), dirs.end(), std::string(HORALUX_BINARY_DIR) + "/locale"),
              dirs.end());
    // The tests' directory was in the list through the environment alone, so it goes with the
    // variable.
    EXPECT_EQ(std::find(dirs.begin(), dirs.end(), HORALUX_TEST_TRANSLATIONS), dirs.end());
}

} // namespace
