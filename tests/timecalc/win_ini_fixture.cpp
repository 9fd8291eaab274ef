#include "win_ini_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "timecalc/time_format.h"

namespace {

void ResetTimeFormat() {
    TimeLeadingZero = false;
    TwentyFourHour = false;
    TimeSeparator = ':';
    AMText = "AM";
    PMText = "PM";
    TimePicture = "Hh:mmtt";
}

} // namespace

void WinIniTest::SetUp() {
    char pattern[] = "/tmp/horalux-timecalc-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    oldCwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir_);
    if (const char* v = std::getenv("HORALUX_WINDIR")) {
        hadWinDir_ = true;
        oldWinDir_ = v;
    }
    setenv("HORALUX_WINDIR", dir_.c_str(), 1);
    ResetTimeFormat();
}

void WinIniTest::TearDown() {
    ResetTimeFormat();
    if (hadWinDir_)
        setenv("HORALUX_WINDIR", oldWinDir_.c_str(), 1);
    else
        unsetenv("HORALUX_WINDIR");
    std::filesystem::current_path(oldCwd_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void WinIniTest::WriteWinIni(const std::string& text) {
    std::ofstream out(dir_ + "/WIN.INI", std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good());
}
