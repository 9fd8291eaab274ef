#pragma once
// A time picture worked out once for the current settings: the picture written
// with everything but the digits, for morning and for afternoon, and where each
// digit goes. FormatTime keeps the plan it made last and makes a new one only when
// the picture, the separator or a morning/afternoon text has changed, so the
// display's refreshes do not read the same picture again and again.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PictureDigit {
    std::uint32_t position = 0;
    std::uint32_t place = 0; // 0 units, 1 tens, ...
    std::uint8_t field = 0;  // 0 hour, 1 minute, 2 second
    bool upper = false;      // a blank, not 0, beyond the value's digits
};

struct PicturePlan {
    // What the plan was made for.
    std::string picture;
    char separator = ':';
    std::string amText;
    std::string pmText;
    bool made = false;

    std::string written[2]; // [0] before noon, [1] from noon on; digits still open
    // The same in fixed blocks when the picture fits, so a copy of it is a few moves.
    static constexpr std::size_t kShort = 32;
    char writtenShort[2][kShort] = {};
    bool isShort = false;
    std::vector<PictureDigit> digits;
    std::string droppable;   // per position: 1 where the picture holds H, M, S or t
    bool twelveHour = false; // the picture holds a t
};

// Equal texts; the texts compared here are a few characters long, so a plain loop
// beats a library call.
inline bool SameShortText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// True when `plan` was made for exactly these inputs. Inline: asked on every
// time written.
inline bool PlanMatches(const PicturePlan& plan, std::string_view picture, char separator,
                        const std::string& amText, const std::string& pmText) {
    return plan.made && plan.separator == separator && SameShortText(plan.picture, picture) &&
           SameShortText(plan.amText, amText) && SameShortText(plan.pmText, pmText);
}

// Makes `plan` for these inputs, reusing its storage.
//
// A field is found at the first lower-case letter (else the first upper-case one),
// runs forward over letters of either case and is numbered from its last position
// backward while the letters last: that position takes the units. Every ':' of the
// picture becomes the separator. Then the run of t starting at the picture's first
// t takes the morning or afternoon text, blanks where the text is shorter; further
// t stay, unless both texts are empty, when every t from there on is a blank. Run
// and blanks are found after the separators are placed, so a separator "t" counts
// as a t there; a text that happens to hold a t never does.
void PlanPicture(std::string_view picture, char separator, const std::string& amText,
                 const std::string& pmText, PicturePlan& plan);
