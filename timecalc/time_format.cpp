#include "timecalc/time_format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/core/profile.h"
#include "platform/core/profile_snapshot.h"
#include "timecalc/locale_time_defaults.h"
#include "timecalc/picture_plan.h"

bool TimeLeadingZero = false;
bool TwentyFourHour = false;
char TimeSeparator = ':';
// Constant-initialised where the compiler can evaluate short strings at compile
// time; clang before 15 cannot with this standard library, and there the texts
// are set before main like any other global.
#if defined(__clang__) && __clang_major__ < 15
#define HORALUX_CONSTINIT
#else
#define HORALUX_CONSTINIT constinit
#endif
HORALUX_CONSTINIT std::string AMText = "AM";
HORALUX_CONSTINIT std::string PMText = "PM";
HORALUX_CONSTINIT std::string TimePicture = "Hh:mmtt";

namespace {

constexpr const char* kSection = "intl";

std::string ReadText(const char* key, const char* defaultValue) {
    char buffer[TimeTextLimit + 1] = {};
    GetProfileString(kSection, key, defaultValue, buffer, sizeof buffer);
    buffer[TimeTextLimit] = '\0';
    return buffer;
}

// The decimal digits of a value below 256, units first, with their count (zero
// still shows one digit); a table, since every time written needs three.
struct Digits {
    char digit[3];
    std::uint8_t count;
};

constexpr auto kDigits = [] {
    std::array<Digits, 256> table{};
    for (unsigned v = 0; v < 256; ++v)
        table[v] = {{static_cast<char>('0' + v % 10), static_cast<char>('0' + v / 10 % 10),
                     static_cast<char>('0' + v / 100)},
                    static_cast<std::uint8_t>(v >= 100  ? 3
                                              : v >= 10 ? 2
                                                        : 1)};
    return table;
}();

} // namespace

void LoadTimeFormat() {
    // A key WIN.INI holds always wins; the locale only fills in for those it lacks.
    // All from one reading of the file.
    const ProfileSnapshot once;
    const TimeFormatDefaults d = LocaleTimeFormatDefaults();
    TimeLeadingZero = GetProfileInt(kSection, "iTLZero", d.leadingZero) != 0;
    TwentyFourHour = GetProfileInt(kSection, "iTime", d.twentyFourHour) != 0;
    const std::string separator = ReadText("sTime", d.separator.c_str());
    // An empty value would leave no separator at all and run the minutes into the hour.
    TimeSeparator = separator.empty() ? ':' : separator[0];
    AMText = ReadText("s1159", d.am.c_str());
    PMText = ReadText("s2359", d.pm.c_str());
}

std::string BuildTimePicture() {
    std::string picture = "hh:mm";
    if (!TimeLeadingZero)
        picture[0] = 'H';
    const std::size_t n = std::max(AMText.size(), PMText.size());
    if (n > 0)
        picture.append(n, 't');
    else if (!TwentyFourHour)
        picture += 't';
    return picture;
}

std::string FormatTime(std::string_view picture, TimeOfDay t, bool pack) {
    const char separator = TimeSeparator != '\0' ? TimeSeparator : ':';
    thread_local PicturePlan plan;
    if (!PlanMatches(plan, picture, separator, AMText, PMText))
        PlanPicture(picture, separator, AMText, PMText, plan);

    std::uint8_t hours, minutes, seconds;
    DecodeTime(t, hours, minutes, seconds);
    unsigned hour = hours;
    if (plan.twelveHour) {
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
    }
    const Digits* const fields[3] = {&kDigits[hour], &kDigits[minutes], &kDigits[seconds]};

    // Work in a buffer on the stack when the picture is short, as every picture
    // BuildTimePicture makes is; a longer one works on the heap. Nothing is cut.
    const int half = hours >= 12 ? 1 : 0;
    const std::size_t n = plan.written[half].size();
    char small[PicturePlan::kShort];
    std::string large;
    char* out = small;
    if (plan.isShort) {
        std::memcpy(small, plan.writtenShort[half], sizeof small);
    } else {
        large = plan.written[half];
        out = large.data();
    }
    for (const PictureDigit& cell : plan.digits) {
        const Digits& d = *fields[cell.field];
        out[cell.position] = cell.place < d.count ? d.digit[cell.place] : cell.upper ? ' ' : '0';
    }
    std::size_t kept = n;
    if (pack) {
        // Blanks under H, M, S and t make no room; everything else stays.
        kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const char c = out[i];
            out[kept] = c;
            kept += !(c == ' ' && plan.droppable[i]);
        }
    }
    return std::string(out, kept);
}
