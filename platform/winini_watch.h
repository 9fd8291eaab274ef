#pragma once
// Watching WIN.INI: when a section's contents change, the program's top-level
// windows receive WM_WININICHANGE naming that section, once per changed section.
//
// The long parameter of WM_WININICHANGE is a ticket for the section name, not a
// pointer (a 32-bit LPARAM cannot hold one): WinIniChangedSection turns it back
// into the name. Tickets stay valid for the life of the program, so a posted
// message or a later look-up still finds the name.

#include <string>

#include "platform/messages.h"

// The section named by a WM_WININICHANGE long parameter; nullptr for 0 (no
// section named) and for a value that is no ticket.
const char* WinIniChangedSection(LPARAM lParam);

// The long parameter that names `section` (spelling kept); 0 for nullptr. For
// senders of WM_WININICHANGE, e.g. tests that announce a change themselves.
LPARAM WinIniSectionParam(const char* section);

// Starts watching ProfilePath("WIN.INI") as it resolves now, taking the file's
// present contents as the state later changes are compared with. Needs the
// application object; a second start restarts the watch.
void StartWinIniWatch();
void StopWinIniWatch();

// Where change notices go instead of the top-level windows: a receiver of the
// section name, or nullptr for the top-level windows again. For tests of the
// watch itself.
using WinIniChangeReceiver = void (*)(const char* section);
void SetWinIniChangeReceiver(WinIniChangeReceiver receiver);
