#pragma once
// The help window behind WinHelp (inside the layer only; help_window.cpp).

#include <optional>
#include <string>

// Which page of a help file to show: a topic by key or by context number, else
// the contents page.
struct HelpPage {
    std::optional<std::string> key;
    std::optional<long> context;
};

// Loads `fileName` (looked up by name) and shows `page` in the help window,
// opening it or bringing it forward. False only when there is no application
// object to show a window with.
bool ShowHelpWindow(const std::string& fileName, const HelpPage& page);

void CloseHelpWindow();
