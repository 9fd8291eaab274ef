#include "timecalc/time_format.h"

#include <algorithm>
#include <cstdint>

#include "platform/profile.h"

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

// Where each picture letter first appears, lower and upper case apart; one pass.
struct PictureMarks {
    static constexpr std::size_t kNone = std::string::npos;
    std::size_t firstT = kNone;
    std::size_t lower[3] = {kNone, kNone, kNone}; // h, m, s
    std::size_t upper[3] = {kNone, kNone, kNone}; // H, M, S
};

PictureMarks MarkPicture(std::string_view picture) {
    PictureMarks marks;
    auto note = [](std::size_t& at, std::size_t i) {
        if (at == PictureMarks::kNone)
            at = i;
    };
    for (std::size_t i = 0; i < picture.size(); ++i) {
        switch (picture[i]) {
        case 't':
            note(marks.firstT, i);
            break;
        case 'h':
            note(marks.lower[0], i);
            break;
        case 'm':
            note(marks.lower[1], i);
            break;
        case 's':
            note(marks.lower[2], i);
            break;
        case 'H':
            note(marks.upper[0], i);
            break;
        case 'M':
            note(marks.upper[1], i);
            break;
        case 'S':
            note(marks.upper[2], i);
            break;
        default:
            break;
        }
    }
    return marks;
}

// Writes `value` into the field of `lower`/`upper` that starts at `start` (the first
// lower-case letter, else the first upper-case one). The field runs forward over
// letters of either case; its last position takes the value's last digit, and so
// backward while the letters last. Positions beyond the value's digits take 0 under
// a lower-case letter and a blank under an upper-case one.
void FillField(std::string& text, char lower, char upper, std::size_t start, unsigned value) {
    if (start == PictureMarks::kNone)
        return;
    auto holds = [&](std::size_t i) { return text[i] == lower || text[i] == upper; };
    std::size_t last = start;
    while (last + 1 < text.size() && holds(last + 1))
        ++last;
    bool firstDigit = true; // zero still shows one digit
    for (std::size_t i = last + 1; i-- > 0 && holds(i);) {
        if (value > 0 || firstDigit) {
            text[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        } else {
            text[i] = text[i] == lower ? '0' : ' ';
        }
        firstDigit = false;
    }
}

} // namespace

void LoadTimeFormat() {
    TimeLeadingZero = GetProfileInt(kSection, "iTLZero", 0) != 0;
    TwentyFourHour = GetProfileInt(kSection, "iTime", 0) != 0;
    const std::string separator = ReadText("sTime", ":");
    // An empty value would leave no separator at all and run the minutes into the hour.
    TimeSeparator = separator.empty() ? ':' : separator[0];
    AMText = ReadText("s1159", "AM");
    PMText = ReadText("s2359", "PM");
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
    std::uint8_t hours, minutes, seconds;
    DecodeTime(t, hours, minutes, seconds);

    const PictureMarks marks = MarkPicture(picture);
    const std::size_t p = marks.firstT;
    const bool hasSuffix = p != PictureMarks::kNone;
    const std::string& suffix = hours >= 12 ? PMText : AMText;
    unsigned hour = hours;
    if (hasSuffix) {
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
    }

    std::string text(picture);
    auto start = [&](int k) {
        return marks.lower[k] != PictureMarks::kNone ? marks.lower[k] : marks.upper[k];
    };
    FillField(text, 'h', 'H', start(0), hour);
    FillField(text, 'm', 'M', start(1), minutes);
    FillField(text, 's', 'S', start(2), seconds);

    const char separator = TimeSeparator != '\0' ? TimeSeparator : ':';
    for (char& c : text)
        if (c == ':')
            c = separator;

    if (hasSuffix) {
        if (AMText.empty() && PMText.empty()) {
            for (std::size_t i = p; i < text.size(); ++i)
                if (text[i] == 't')
                    text[i] = ' ';
        } else {
            std::size_t k = 0;
            for (std::size_t i = p; i < text.size() && text[i] == 't'; ++i)
                text[i] = k < suffix.size() ? suffix[k++] : ' ';
        }
    }

    if (pack) {
        // Blanks under H, M, S and t make no room; everything else stays.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = picture[i];
            const bool droppable = c == 'H' || c == 'M' || c == 'S' || c == 't';
            if (!(droppable && text[i] == ' '))
                text[kept++] = text[i];
        }
        text.resize(kept);
    }
    return text;
}
