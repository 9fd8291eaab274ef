// Any "intl" values in WIN.INI and any time of day. Properties: the picture fits
// its 10 characters; the unpacked text has exactly one character per picture
// position and the packed text is never longer; a picture from the input itself
// is written without running past anything.
//
// Input: iTLZero NUL iTime NUL sTime NUL s1159 NUL s2359 NUL picture NUL 4 bytes of time.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_scratch.h"
#include "timecalc/time_format.h"

namespace {

// A profile value holds no line break; cut at the first one.
std::string OneLine(const std::string& s) {
    return s.substr(0, s.find_first_of("\r\n"));
}

std::string g_winIni;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string& dir = FuzzScratchDir("format");
    setenv("HORALUX_WINDIR", dir.c_str(), 1);
    g_winIni = dir + "/WIN.INI";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> f = SplitFuzzInput(data, size, 7);
    // The section as a user may have left it, written in one go.
    static const char* const keys[] = {"iTLZero", "iTime", "sTime", "s1159", "s2359"};
    std::string winIni = "[intl]\r\n";
    for (int i = 0; i < 5; ++i)
        winIni += std::string(keys[i]) + "=" + OneLine(f[static_cast<std::size_t>(i)]) + "\r\n";
    {
        std::ofstream out(g_winIni, std::ios::binary | std::ios::trunc);
        out << winIni;
        FUZZ_CHECK(out.good());
    }

    std::int32_t t = 0;
    std::memcpy(&t, f[6].data(), f[6].size() < sizeof t ? f[6].size() : sizeof t);

    LoadTimeFormat();
    FUZZ_CHECK(AMText.size() <= TimeTextLimit && PMText.size() <= TimeTextLimit);
    FUZZ_CHECK(TimeSeparator != '\0');
    const std::string picture = BuildTimePicture();
    FUZZ_CHECK(!picture.empty() && picture.size() <= 10);

    const TimeOfDay times[] = {t, t % 86400 < 0 ? -(t % 86400) : t % 86400};
    for (TimeOfDay time : times) {
        FUZZ_CHECK(FormatTime(picture, time, false).size() == picture.size());
        FUZZ_CHECK(FormatTime(picture, time, true).size() <= picture.size());
        // Pictures not made by BuildTimePicture are written safely too.
        FUZZ_CHECK(FormatTime(f[5], time, false).size() == f[5].size() ||
                   f[5].find('t') != std::string::npos);
        FUZZ_CHECK(FormatTime(f[5], time, true).size() <= f[5].size() ||
                   f[5].find('t') != std::string::npos);
    }
    return 0;
}
