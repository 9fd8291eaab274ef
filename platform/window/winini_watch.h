#pragma once
// Watching WIN.INI: when a section's contents change, the program's top-level
// windows receive WM_WININICHANGE naming that section, once per changed section.
//
// The long parameter of WM_WININICHANGE points to the section name, a
// NUL-terminated text that stays valid for the life of the program (a posted
// message or a later look-up still finds it). Receivers read it with
// WinIniChangedSection, which also refuses a value that is no such name.

#include <string>

#include "platform/core/messages.h"

// ---- The section names of WM_WININICHANGE: winini_tickets.cpp ----

// The section named by a WM_WININICHANGE long parameter; nullptr for 0 (no
// section named) and for any value that WinIniSectionParam did not give.
const char* WinIniChangedSection(LPARAM lParam);

// The long parameter that names `section` (spelling kept); 0 for nullptr. For
// senders of WM_WININICHANGE, e.g. tests that announce a change themselves.
LPARAM WinIniSectionParam(const char* section);

// ---- The watch: winini_watch.cpp ----

// Starts watching ProfilePath("WIN.INI") as it resolves now, taking the file's
// present contents as the state later changes are compared with. Needs the
// application object; a second start restarts the watch.
void StartWinIniWatch();
void StopWinIniWatch();
