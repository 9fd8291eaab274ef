// What the program writes does not depend on the language of its texts: the same
// session, once in English and once in the tests' German, leaves ORBIS.INI,
// ZONEBOOK.DTA and WIN.INI byte for byte the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "clock_fixture.h"
#include "tests/support/language_env.h"

namespace {

using LanguageFilesTest = ClockWindowTest;

constexpr const char* kWinIni = "[windows]\nbeep=yes\n\n[intl]\niTime=1\nsTime=.\n";

struct Written {
    std::string settings, database, winIni, closeItem;
};

class LanguageFiles : public ClockWindowTest {
  protected:
    // Starts without files but WIN.INI, chooses a location, keeps the window on
    // top, and closes with Yes; then takes what is left and clears the directory.
    Written Session() {
        // Its links go too: beside no database, a file naming the first start's
        // places (which join the list after it is read) would be told of.
        for (const char* name : {"ORBIS.INI", "ZONEBOOK.DTA", "ZONEBOOK.TZ"})
            std::filesystem::remove(dir_.File(name));
        dir_.Write("WIN.INI", kWinIni);
        LoadTimeFormat();
        TimePicture = BuildTimePicture();
        Start();
        Type("Alb");
        SysCommand(cm_AlwaysOnTop);
        Written w;
        char item[64] = {};
        GetMenuString(GetSystemMenu(Window(), false), SC_CLOSE, item, sizeof item, MF_BYCOMMAND);
        w.closeItem = item;
        MessageBoxResponder::Answer({IDYES});
        TestSupport::ChooseSystemMenuItem(Window(), SC_CLOSE);
        TestSupport::ProcessEvents();
        EXPECT_TRUE(Closed());
        w.settings = dir_.Read("ORBIS.INI");
        w.database = dir_.Read("ZONEBOOK.DTA");
        w.winIni = dir_.Read("WIN.INI");
        return w;
    }
};

TEST_F(LanguageFiles, TheSameSessionWritesTheSameBytesInEveryLanguage) {
    Written english, german;
    {
        ScopedLanguage c({"de", "C.UTF-8", nullptr, nullptr});
        english = Session();
    }
    {
        ScopedLanguage de(ScopedLanguage::German());
        german = Session();
    }
    // The German session did show German texts.
    EXPECT_EQ(english.closeItem, "&Close");
    EXPECT_EQ(german.closeItem, "&Schlie\xDF"
                                "en");
    EXPECT_NE(english.settings.find("WinOnTop=1"), std::string::npos) << english.settings;
    EXPECT_FALSE(english.database.empty());
    EXPECT_EQ(german.settings, english.settings);
    EXPECT_EQ(german.database, english.database);
    EXPECT_EQ(english.winIni, kWinIni);
    EXPECT_EQ(german.winIni, kWinIni);
}

// A longer session under the catalog where every text differs from its English
// (each behind a marker): the zone update adds its world cities with their
// regions, a place is pinned to World View, and still ORBIS.INI, ZONEBOOK.DTA
// and ZONEBOOK.TZ come out as in English, and WIN.INI stays as it was.
class MarkedLanguageFiles : public ClockWindowTest {
  protected:
    struct Files {
        std::string settings, database, links, winIni;
    };
    Files Session() {
        for (const char* name : {"ORBIS.INI", "ZONEBOOK.DTA", "ZONEBOOK.TZ"})
            std::filesystem::remove(dir_.File(name));
        // The rules not followed: the start lists the built-in rows alone, and
        // the update adds the world's cities.
        dir_.Write("ORBIS.INI", "[ORBIS]\nSystemRules=0\n");
        dir_.Write("WIN.INI", kWinIni);
        LoadTimeFormat();
        TimePicture = BuildTimePicture();
        Start();
        bool updated = false;
        TestSupport::RunLater(0, [&] {
            HWND dialog = TestSupport::CurrentModalWindow();
            if (!dialog)
                return;
            updated = true;
            TestSupport::Click(GetDlgItem(dialog, IDOK));
        });
        SysCommand(cm_UpdateFromSystemZones);
        EXPECT_TRUE(updated);
        Type("Tok"); // Tokyo, which the gazetteer may name in another language
        SysCommand(cm_PinToWorldView);
        SysCommand(cm_AlwaysOnTop);
        MessageBoxResponder::Answer({IDYES});
        TestSupport::ChooseSystemMenuItem(Window(), SC_CLOSE);
        TestSupport::ProcessEvents();
        EXPECT_TRUE(Closed());
        return {dir_.Read("ORBIS.INI"), dir_.Read("ZONEBOOK.DTA"), dir_.Read("ZONEBOOK.TZ"),
                dir_.Read("WIN.INI")};
    }
};

TEST_F(MarkedLanguageFiles, EveryTextTranslatedTheFilesStayTheSame) {
    SetTestClock(At(2027, 3, 20, 5, 0));
    Files english, marked;
    {
        ScopedLanguage c({"de", "C.UTF-8", nullptr, nullptr});
        english = Session();
    }
    {
        ScopedLanguage all(ScopedLanguage::German(), HORALUX_TEST_MARKED_TRANSLATIONS);
        marked = Session();
    }
    EXPECT_NE(english.settings.find("[WorldView]"), std::string::npos) << english.settings;
    EXPECT_GT(english.database.size(), 9 + 156 * 340u); // the world cities were added
    EXPECT_FALSE(english.links.empty());
    EXPECT_EQ(marked.settings, english.settings);
    EXPECT_TRUE(marked.database == english.database);
    EXPECT_EQ(marked.links, english.links);
    EXPECT_EQ(marked.winIni, kWinIni);
    EXPECT_EQ(english.winIni, kWinIni);
}

} // namespace
