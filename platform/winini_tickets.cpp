// Section-name tickets for the long parameter of WM_WININICHANGE.
#include <deque>
#include <string>

#include "platform/winini_watch.h"

namespace {

// Names never move or go away once issued, so the pointers handed out stay valid.
// The table grows only by section names that differ from all earlier ones.
std::deque<std::string>& Names() {
    static std::deque<std::string> names;
    return names;
}

} // namespace

const char* WinIniChangedSection(LPARAM lParam) {
    const std::deque<std::string>& names = Names();
    if (lParam <= 0 || static_cast<std::size_t>(lParam) > names.size())
        return nullptr;
    return names[static_cast<std::size_t>(lParam) - 1].c_str();
}

LPARAM WinIniSectionParam(const char* section) {
    if (!section)
        return 0;
    std::deque<std::string>& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == section)
            return static_cast<LPARAM>(i + 1);
    names.emplace_back(section);
    return static_cast<LPARAM>(names.size());
}
