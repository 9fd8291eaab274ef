/*
 * Looks a dialog's template name up in a fixed table and opens WinHelp by keyword at the topic
 * found, or at the index when no row matches.
 */
#include "dialogs/dialog_help.h"

#include "clock/help_topics.h"
#include "platform/window/help.h"
#include "resources/resource_name.h"

namespace {

struct DialogTopic {
    const char* templateName;
    const char* topic;
};

// The upper-case names still match a dialog that calls itself "FindCity", since resource names
// compare without regard to case.
constexpr DialogTopic kDialogTopics[] = {
    {"TIMEZONES", kTimeZoneHelpTopic},   {"ABOUT", kAboutHelpTopic},
    {"CUSTOMCITYDLG", kEditorHelpTopic}, {"UPDATEZONES", kSystemZonesHelpTopic},
    {"FINDCITY", kFindCityHelpTopic},    {"WORLDVIEW", kWorldViewHelpTopic},
    {"WORLDMAP", kWorldMapHelpTopic},
};

} // namespace

const char* DialogHelpTopic(const char* templateName) {
    for (const DialogTopic& t : kDialogTopics)
        if (SameResourceName(t.templateName, templateName))
            return t.topic;
    return nullptr;
}

void ShowDialogHelp(HWND dialog, const char* templateName) {
    if (const char* topic = DialogHelpTopic(templateName))
        WinHelp(dialog, kHelpFileName, HELP_KEY, HelpKey(topic));
    else
        WinHelp(dialog, kHelpFileName, HELP_INDEX, 1);
}
