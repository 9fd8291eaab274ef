/*
 * Turns a time picture into a template that lacks only its digits. One pass finds where each field
 * and the first t begin; the two half-day texts are then written, and the digit positions are
 * listed field by field, units first. Fields are located in the original picture, so a separator
 * or text that looks like a picture letter cannot add or move a digit. Both texts keep the
 * picture's length, so one list of positions serves both.
 */
#include "timecalc/picture_plan.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsLetter(char c, char lower, char upper) {
    return c == lower || c == upper;
}

// The picture with its separators and texts written, for one morning/afternoon text.
void WriteFixedParts(std::string_view picture, char separator, const std::string& text,
                     bool noTexts, std::size_t firstT, std::string& out) {
    out.assign(picture);
    for (char& c : out)
        if (c == ':')
            c = separator;
    if (firstT == kNone)
        return;
    // The run and the blanks are found in the text with its separators in place,
    // so a separator "t" next to the run is part of it.
    std::size_t i = firstT;
    // Each position is tested before it is overwritten and never revisited, so a t inside the text
    // is not taken for part of the run. Text longer than the run is cut off: "AM" in a single t
    // gives "A".
    for (std::size_t k = 0; i < out.size() && out[i] == 't'; ++i, ++k)
        out[i] = k < text.size() ? text[k] : ' ';
    if (noTexts)
        for (; i < out.size(); ++i)
            if (out[i] == 't')
                out[i] = ' ';
}

} // namespace

void PlanPicture(std::string_view picture, char separator, const std::string& amText,
                 const std::string& pmText, PicturePlan& plan) {
    plan.picture.assign(picture);
    plan.separator = separator;
    plan.amText = amText;
    plan.pmText = pmText;
    plan.made = true;
    // Digits are appended below, so those of an earlier plan must go first.
    plan.digits.clear();
    plan.droppable.assign(picture.size(), '\0');

    static constexpr char kLower[3] = {'h', 'm', 's'};
    static constexpr char kUpper[3] = {'H', 'M', 'S'};
    std::size_t firstLower[3] = {kNone, kNone, kNone};
    std::size_t firstUpper[3] = {kNone, kNone, kNone};
    std::size_t firstT = kNone;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        // Stores the numbers 0 and 1, not the characters '0' and '1'.
        plan.droppable[i] = c == 'H' || c == 'M' || c == 'S' || c == 't';
        if (c == 't' && firstT == kNone)
            firstT = i;
        for (int f = 0; f < 3; ++f) {
            if (c == kLower[f] && firstLower[f] == kNone)
                firstLower[f] = i;
            if (c == kUpper[f] && firstUpper[f] == kNone)
                firstUpper[f] = i;
        }
    }
    plan.twelveHour = firstT != kNone;

    const bool noTexts = amText.empty() && pmText.empty();
    WriteFixedParts(picture, separator, amText, noTexts, firstT, plan.written[0]);
    WriteFixedParts(picture, separator, pmText, noTexts, firstT, plan.written[1]);
    // Only the picture's length is copied, without a terminator; later bytes of a block may be
    // left from an earlier plan.
    plan.isShort = picture.size() <= PicturePlan::kShort;
    if (plan.isShort)
        for (int half = 0; half < 2; ++half)
            plan.written[half].copy(plan.writtenShort[half], PicturePlan::kShort);

    for (int f = 0; f < 3; ++f) {
        const std::size_t start = firstLower[f] != kNone ? firstLower[f] : firstUpper[f];
        if (start == kNone)
            continue;
        std::size_t last = start;
        while (last + 1 < picture.size() && IsLetter(picture[last + 1], kLower[f], kUpper[f]))
            ++last;
        std::uint32_t place = 0;
        // The walk back may pass the starting letter: in "Hh" the field starts at h, position 1,
        // which takes the units, and the H at 0 becomes the tens with upper set.
        for (std::size_t i = last + 1; i-- > 0 && IsLetter(picture[i], kLower[f], kUpper[f]);) {
            plan.digits.push_back(PictureDigit{static_cast<std::uint32_t>(i), place++,
                                               static_cast<std::uint8_t>(f),
                                               picture[i] == kUpper[f]});
        }
    }
}
