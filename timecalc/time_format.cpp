#include "timecalc/time_format.h"

#include <algorithm>
#include <cstdint>

#include "platform/profile.h"

bool TimeLeadingZero = false;
bool TwentyFourHour = false;
char TimeSeparator = ':';
constinit std::string AMText = "AM";
constinit std::string PMText = "PM";
constinit std::string TimePicture = "Hh:mmtt";

namespace {

constexpr const char* kSection = "intl";

std::string ReadText(const char* key, const char* defaultValue) {
    char buffer[TimeTextLimit + 1] = {};
    GetProfileString(kSection, key, defaultValue, buffer, sizeof buffer);
    buffer[TimeTextLimit] = '\0';
    return buffer;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Writes `value` into the field of `lower` (and its upper-case form) in `text`.
// The value's last digit goes to the field's last position; positions beyond the
// value's digits take 0 under a lower-case letter and a blank under an upper-case one.
void FillField(std::string& text, char lower, unsigned value) {
    const char upper = Upper(lower);
    std::size_t start = text.find(lower);
    if (start == std::string::npos)
        start = text.find(upper);
    if (start == std::string::npos)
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

    std::string text(picture);
    const std::size_t p = text.find('t');
    const bool hasSuffix = p != std::string::npos;
    const std::string& suffix = hours >= 12 ? PMText : AMText;
    unsigned hour = hours;
    if (hasSuffix) {
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
    }

    FillField(text, 'h', hour);
    FillField(text, 'm', minutes);
    FillField(text, 's', seconds);

    const char separator = TimeSeparator != '\0' ? TimeSeparator : ':';
    std::replace(text.begin(), text.end(), ':', separator);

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

    if (!pack)
        return text;
    std::string packed;
    packed.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = picture[i];
        const bool droppable = c == 'H' || c == 'M' || c == 'S' || c == 't';
        if (!(droppable && text[i] == ' '))
            packed += text[i];
    }
    return packed;
}
