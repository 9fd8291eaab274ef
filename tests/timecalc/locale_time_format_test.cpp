// The time format where WIN.INI says nothing: the locale's, read from real
// locales compiled for the test (localedef into a scratch directory, LOCPATH),
// the U.S. defaults under C and for a locale the system lacks, and each key that
// WIN.INI holds winning over the locale.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "timecalc/time_format.h"
#include "win_ini_fixture.h"

namespace {

constexpr TimeOfDay kHalfPastOne = 13 * 3600 + 30 * 60;
constexpr TimeOfDay kFivePastNine = 9 * 3600 + 5 * 60;

// The variables that name the locale, put back after each test.
const char* const kLocaleVariables[] = {"LC_ALL", "LC_TIME", "LANG", "LOCPATH"};

class LocaleTimeFormatTest : public WinIniTest {
  protected:
    // The locales are built once per build tree and kept there: each test runs in
    // a process of its own, and localedef takes a second or two per locale.
    static void SetUpTestSuite() {
        locales_ = std::string(HORALUX_BINARY_DIR) + "/test-locales";
        for (const char* name : {"en_US", "de_DE", "fi_FI"}) {
            const std::string built = locales_ + "/" + name + ".UTF-8";
            if (std::filesystem::exists(built + "/LC_TIME"))
                continue;
            if (std::system("command -v localedef >/dev/null 2>&1") != 0) {
                missing_ = "localedef is not installed (Debian package locales)";
                return;
            }
            std::error_code ignored;
            std::filesystem::create_directories(locales_, ignored);
            std::string scratch = locales_ + "/building-XXXXXX";
            if (!mkdtemp(scratch.data())) {
                missing_ = "no scratch directory in " + locales_;
                return;
            }
            const std::string command = std::string("localedef -i ") + name + " -f UTF-8 " +
                                        scratch + "/locale >/dev/null 2>&1";
            // localedef warns with status 1 and still writes the locale.
            const int status = std::system(command.c_str());
            // Another test process may have finished the same locale first.
            std::filesystem::rename(scratch + "/locale", built, ignored);
            std::filesystem::remove_all(scratch, ignored);
            if (!std::filesystem::exists(built + "/LC_TIME")) {
                missing_ = std::string("localedef could not build ") + name + " (status " +
                           std::to_string(status) + ")";
                return;
            }
        }
    }

    void SetUp() override {
        if (!missing_.empty())
            GTEST_SKIP() << missing_;
        WinIniTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            const char* v = std::getenv(kLocaleVariables[i]);
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(kLocaleVariables[i]);
        }
        setenv("LOCPATH", locales_.c_str(), 1);
    }
    void TearDown() override {
        if (!missing_.empty())
            return;
        for (int i = 0; i < 4; ++i) {
            if (saved_[i])
                setenv(kLocaleVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kLocaleVariables[i]);
        }
        WinIniTest::TearDown();
    }

    // Loads the format and writes the picture and two times through it.
    std::string Shown() {
        LoadTimeFormat();
        const std::string picture = BuildTimePicture();
        return picture + " " + FormatTime(picture, kHalfPastOne, true) + " " +
               FormatTime(picture, kFivePastNine, true);
    }

    static inline std::string locales_;
    static inline std::string missing_;
    std::optional<std::string> saved_[4];
};

struct LocaleCase {
    const char* lcAll;  // nullptr: unset
    const char* lcTime; // nullptr: unset
    const char* lang;   // nullptr: unset
    const char* shown;  // picture, 13:30, 09:05
};

TEST_F(LocaleTimeFormatTest, WithoutWinIniTheLocaleDecides) {
    const LocaleCase cases[] = {
        {"de_DE.UTF-8", nullptr, nullptr, "hh:mm 13:30 09:05"},
        {"en_US.UTF-8", nullptr, nullptr, "hh:mmtt 01:30PM 09:05AM"},
        {"fi_FI.UTF-8", nullptr, nullptr, "hh:mm 13.30 09.05"},
        // The C locale and one the system lacks: the U.S. defaults.
        {"C", nullptr, nullptr, "Hh:mmtt 1:30PM 9:05AM"},
        {"C.UTF-8", nullptr, nullptr, "Hh:mmtt 1:30PM 9:05AM"},
        {"POSIX", nullptr, nullptr, "Hh:mmtt 1:30PM 9:05AM"},
        {"xx_YY.UTF-8", nullptr, nullptr, "Hh:mmtt 1:30PM 9:05AM"},
        {nullptr, nullptr, nullptr, "Hh:mmtt 1:30PM 9:05AM"},
        // LC_ALL before LC_TIME before LANG.
        {nullptr, nullptr, "de_DE.UTF-8", "hh:mm 13:30 09:05"},
        {nullptr, "fi_FI.UTF-8", "de_DE.UTF-8", "hh:mm 13.30 09.05"},
        {"C.UTF-8", "fi_FI.UTF-8", "de_DE.UTF-8", "Hh:mmtt 1:30PM 9:05AM"},
        {nullptr, "C", "de_DE.UTF-8", "Hh:mmtt 1:30PM 9:05AM"},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "-") + " LC_TIME=" +
                     (c.lcTime ? c.lcTime : "-") + " LANG=" + (c.lang ? c.lang : "-"));
        const char* values[] = {c.lcAll, c.lcTime, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(kLocaleVariables[i], values[i], 1);
            else
                unsetenv(kLocaleVariables[i]);
        }
        EXPECT_EQ(Shown(), c.shown);
    }
}

struct WinIniCase {
    const char* locale;
    const char* winIni;
    const char* shown;
};

// Each key WIN.INI holds wins; the locale fills in the others. All four keys
// that 12- or 24-hour time depends on give the same time whatever the locale.
TEST_F(LocaleTimeFormatTest, KeysInWinIniWinKeyByKey) {
    const WinIniCase cases[] = {
        {"de_DE.UTF-8", "[intl]\niTLZero=0\n", "Hh:mm 13:30 9:05"},
        {"de_DE.UTF-8", "[intl]\nsTime=.\n", "hh:mm 13.30 09.05"},
        // 12-hour asked for, the locale's empty texts kept: no text after the time.
        {"de_DE.UTF-8", "[intl]\niTime=0\n", "hh:mmt 01:30 09:05"},
        {"de_DE.UTF-8", "[intl]\ns1159=vorm.\ns2359=nachm.\n", "hh:mmttttt 01:30nachm 09:05vorm."},
        {"de_DE.UTF-8", "[intl]\niTime=0\niTLZero=0\ns1159=AM\ns2359=PM\n",
         "Hh:mmtt 1:30PM 9:05AM"},
        {"en_US.UTF-8", "[intl]\niTime=1\niTLZero=1\ns1159=\ns2359=\n", "hh:mm 13:30 09:05"},
        {"en_US.UTF-8", "[intl]\niTLZero=0\n", "Hh:mmtt 1:30PM 9:05AM"},
        {"fi_FI.UTF-8", "[intl]\niTime=1\niTLZero=1\ns1159=\ns2359=\n", "hh:mm 13.30 09.05"},
        {"C.UTF-8", "[intl]\niTime=1\niTLZero=1\ns1159=\ns2359=\n", "hh:mm 13:30 09:05"},
    };
    for (const WinIniCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.winIni);
        setenv("LC_ALL", c.locale, 1);
        WriteWinIni(c.winIni);
        EXPECT_EQ(Shown(), c.shown);
    }
}

// A change to WIN.INI while running is read again, the locale still filling in.
TEST_F(LocaleTimeFormatTest, AChangedWinIniIsFollowed) {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Shown(), "hh:mm 13:30 09:05");
    WriteWinIni("[intl]\ns1159=AM\ns2359=PM\n");
    EXPECT_EQ(Shown(), "hh:mmtt 01:30PM 09:05AM");
    WriteWinIni("[intl]\n");
    EXPECT_EQ(Shown(), "hh:mm 13:30 09:05");
}

} // namespace
