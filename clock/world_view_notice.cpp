#include "clock/world_view_notice.h"

#include <algorithm>

#include "platform/core/cp1252.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"

namespace {

// The longest echo of the file's Count in the notice, in characters.
constexpr std::size_t kMaxCountEcho = 12;

} // namespace

std::string WorldPinsNotice(const WorldView& view, TextCode code) {
    // Each text is looked up in both codes, each call spelled out for the
    // template, and the one asked for is taken.
    const bool utf8 = code == TextCode::Utf8;
    const auto pick = [utf8](const char* inUtf8, const char* in1252) {
        return utf8 ? inUtf8 : in1252;
    };
    std::string notice;
    if (const std::optional<std::string>& count = view.UnreadableCount()) {
        std::string echo =
            count->size() > kMaxCountEcho ? count->substr(0, kMaxCountEcho) + "..." : *count;
        if (utf8)
            echo = Cp1252ToUtf8(echo);
        // Those of them still pinned: a pin whose place the list lacks is told
        // apart, as dropped.
        const auto n = static_cast<unsigned long>(
            std::min(static_cast<std::size_t>(view.PinsFound()), view.Pins().size()));
        // TRANSLATORS: World View's Count line of the settings file as it stands
        // ("Count=abc"; keep "Count=" and "ORBIS.INI"), then how many pinned places
        // were read from the file all the same.
        notice = FillIn(pick(TranslatedUtf8Plural("Count=%s in ORBIS.INI could not be read; %d "
                                                  "pinned place was kept.",
                                                  "Count=%s in ORBIS.INI could not be read; %d "
                                                  "pinned places were kept.",
                                                  n),
                             TranslatedPlural("Count=%s in ORBIS.INI could not be read; %d "
                                              "pinned place was kept.",
                                              "Count=%s in ORBIS.INI could not be read; %d "
                                              "pinned places were kept.",
                                              n)),
                        {echo, std::to_string(n)});
    }
    if (const int dropped = view.Dropped(); dropped > 0) {
        const auto n = static_cast<unsigned long>(dropped);
        const std::string sentence = FillIn(
            pick(TranslatedUtf8Plural("%d pinned place is no longer in the list and was dropped.",
                                      "%d pinned places are no longer in the list and were "
                                      "dropped.",
                                      n),
                 TranslatedPlural("%d pinned place is no longer in the list and was dropped.",
                                  "%d pinned places are no longer in the list and were dropped.",
                                  n)),
            {std::to_string(dropped)});
        notice += (notice.empty() ? "" : " ") + sentence;
    }
    return notice;
}
