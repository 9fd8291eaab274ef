// Section names for the long parameter of WM_WININICHANGE.
#include <deque>
#include <string>

#include "platform/window/winini_watch.h"

namespace {

// Names never move or go away once issued, so the pointers handed out stay valid.
// The table grows only by section names that differ from all earlier ones.
std::deque<std::string>& Names() {
    static std::deque<std::string> names;
    return names;
}

} // namespace

const char* WinIniChangedSection(LPARAM lParam) {
    // Only a name of this table is taken: any other value gives nullptr, never a
    // read through a stray pointer.
    for (const std::string& name : Names())
        if (reinterpret_cast<LPARAM>(name.c_str()) == lParam)
            return name.c_str();
    return nullptr;
}

LPARAM WinIniSectionParam(const char* section) {
    if (!section)
        return 0;
    std::deque<std::string>& names = Names();
    for (const std::string& name : names)
        if (name == section)
            return reinterpret_cast<LPARAM>(name.c_str());
    names.emplace_back(section);
    return reinterpret_cast<LPARAM>(names.back().c_str());
}
