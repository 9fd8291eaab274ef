// WinHelp: checks the request, records it for tests, or hands it to the window.
#include "platform/window/help.h"

#include "platform/window/help_window.h"

namespace {

bool recording = false;
std::vector<HelpRequest>& Recorded() {
    static std::vector<HelpRequest> requests;
    return requests;
}

bool KnownCommand(unsigned command) {
    return command == HELP_CONTEXT || command == HELP_QUIT || command == HELP_INDEX ||
           command == HELP_KEY;
}

} // namespace

bool WinHelp(HWND owner, const char* helpFile, unsigned command, unsigned long data) {
    // The data word is read as an address for HELP_KEY alone; for the other commands it is a plain
    // number or ignored.
    const char* key = command == HELP_KEY ? reinterpret_cast<const char*>(data) : nullptr;
    // HELP_QUIT passes without a file name, while HELP_KEY needs both a file name and a non-null
    // key.
    bool valid =
        KnownCommand(command) && (helpFile || command == HELP_QUIT) && (command != HELP_KEY || key);
    // A null file name or key is stored as an empty string, since std::string cannot be built from
    // a null pointer.
    if (recording) {
        Recorded().push_back(
            {owner, helpFile ? helpFile : "", command, data, key ? std::string(key) : ""});
        return valid;
    }
    if (!valid)
        return false;
    if (command == HELP_QUIT) {
        CloseHelpWindow();
        return true;
    }
    // HELP_INDEX sets neither field, which opens the contents page. A context of 0 still counts as
    // set, so topic number 0 is looked up.
    HelpPage page;
    if (command == HELP_KEY)
        page.key = key;
    else if (command == HELP_CONTEXT)
        page.context = static_cast<long>(data);
    return ShowHelpWindow(helpFile, page);
}

namespace HelpRecorder {
void Start() {
    recording = true;
    Recorded().clear();
}
const std::vector<HelpRequest>& Requests() {
    return Recorded();
}
void Stop() {
    recording = false;
    Recorded().clear();
}
} // namespace HelpRecorder
