/*
 * Puts the time-format globals at the same values before and after each test, and replaces WIN.INI
 * on request; loading the new settings is left to the test.
 */
#include "win_ini_fixture.h"

#include <fstream>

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
    ResetTimeFormat();
}

void WinIniTest::TearDown() {
    ResetTimeFormat();
}

void WinIniTest::WriteWinIni(const std::string& text) {
    std::ofstream out(dir_.File("WIN.INI"), std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good());
}
