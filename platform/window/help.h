#pragma once
// The help viewer: WinHelp shows a help file in a help window of the program
// (help.cpp; the window itself and HelpViewerProbe: help_window.cpp).
//
// Help files are UTF-8 text in the format described in platform/core/help_file.h.
// A file named without a directory is looked up as platform/core/help_locate.h says:
// the current directory, the program's data directories, the profile directory.
// A file that is missing or cannot be read is reported in the help window itself.
// There is one help window; each request reuses it and brings it forward.
//
// Test seams: HelpRecorder records requests instead of showing them, and
// HelpViewerProbe reads and drives the window that is shown.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "platform/window/window.h"

inline constexpr unsigned HELP_CONTEXT = 0x0001; // data: a topic's context number
inline constexpr unsigned HELP_QUIT = 0x0002;    // closes the help window
inline constexpr unsigned HELP_INDEX = 0x0003;   // the contents page; data is ignored
inline constexpr unsigned HELP_CONTENTS = 0x0003;
inline constexpr unsigned HELP_KEY = 0x0101; // data: a const char* naming the topic

// The data word of a HELP_KEY request: the topic id, title or keyword to open.
// The text need only live for the duration of the call.
inline unsigned long HelpKey(const char* key) {
    return reinterpret_cast<unsigned long>(key);
}

// Shows the request in the help window: HELP_INDEX the contents page, HELP_KEY
// or HELP_CONTEXT a topic (the contents page with a note when there is no such
// topic), HELP_QUIT closes the window. `owner` may be nullptr. Returns false for
// a null file name or an unknown command, and true otherwise, also when the file
// is missing (the window says so).
bool WinHelp(HWND owner, const char* helpFile, unsigned command, unsigned long data);

struct HelpRequest {
    HWND owner = nullptr;
    std::string file;
    unsigned command = 0;
    unsigned long data = 0;
    std::string key; // for HELP_KEY: a copy of the text `data` pointed to
};

namespace HelpRecorder {
// From now on WinHelp records each request (also those it refuses) and shows none.
void Start();
// Requests recorded since Start, in order.
const std::vector<HelpRequest>& Requests();
// Forgets the record; WinHelp shows requests again.
void Stop();
} // namespace HelpRecorder

namespace HelpViewerProbe {
bool IsOpen();
std::string Caption();
// Titles in the topic list; the first entry is the contents page.
std::vector<std::string> ListedTopics();
// Row of the topic list that is current (0: the contents page), -1 when closed.
int CurrentRow();
// Plain text of the page shown.
std::string PageText();
// Sends a key press (and release) to the widget of the help window that has the
// focus, as the keyboard would: VK_ESCAPE, VK_TAB, VK_RETURN, VK_UP, VK_DOWN
// (other keys are ignored).
void PressKey(int virtualKey);
// Clicks row `row` of the topic list with the mouse.
void ClickTopic(int row);
// Follows the link whose shown text is `text` on the current page, as a click
// would; false when the page has no such link.
bool ClickLink(const std::string& text);
// Closes the help window (as HELP_QUIT does).
void Close();
// The help window's outer rectangle on the screen, frame included; empty when closed.
RECT OuterRect();
// The help window as a screen reader reads it (texts in UTF-8).
struct Accessibility {
    std::string listName;           // the topic list's name
    std::string pageRole;           // "document", else "other"
    std::string pageName;           // the topic shown
    std::string pageText;           // through the page's text interface
    std::vector<std::string> links; // the page's links, by name
    int focusedLink = -1;           // the link with the keyboard focus, -1 for none
};
Accessibility ReadAccessibility();
// Follows link `index` of the page as a reader's action would; false when there
// is no such link.
bool FollowAccessibleLink(int index);
// The help window's icon, `size` x `size` pixels 0xAARRGGBB; empty when closed.
std::vector<std::uint32_t> IconPixels(int size);
} // namespace HelpViewerProbe
