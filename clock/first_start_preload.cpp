/*
 * Has a child process work out the first start's places and pass them back as text, which the
 * caller polls for and parses into a list. Starting, taking and ending all act on the one shared
 * child.
 */
#include "clock/first_start_preload.h"

#include "clock/location_display.h"
#include "clock/settings.h"
#include "platform/core/child_answer.h"
#include "platform/core/clock.h"
#include "platform/core/file.h"
#include "timecalc/local_settings.h"

namespace {

ChildAnswer child;

// The child's work: the settings as the window will read them, and the places
// at this moment when they follow the system's rules.
std::string MadePlaces() {
    // Comes first because SystemRules, tested next, is among the settings this reads.
    LoadSettings();
    if (!SystemRules)
        return "";
    return FirstStartPlacesText(
        MakeFirstStartPlaces(InstantOf(ReadPcClock(), CurrentLocalSettings())));
}

} // namespace

void StartFirstStartPlaces(const std::string& databasePath) {
    if (child.Current() == ChildAnswer::State::Working || databasePath.empty() ||
        FileExists(databasePath))
        return;
    (void)child.Start(MadePlaces);
}

PreloadedPlaces TakePreloadedPlaces(std::vector<FirstStartPlace>* places, bool wait) {
    switch (child.Poll(wait)) {
    case ChildAnswer::State::None:
        return PreloadedPlaces::None;
    case ChildAnswer::State::Working:
        return PreloadedPlaces::Working;
    case ChildAnswer::State::Ready:
        *places = ParseFirstStartPlaces(child.Text());
        // Only after the text is parsed, since ending the child gives up its answer.
        child.End();
        return PreloadedPlaces::Ready;
    case ChildAnswer::State::Failed:
        break;
    }
    // Only Failed breaks out of the switch to here; with the child ended, the next call gives None
    // instead of repeating the failure.
    child.End();
    return PreloadedPlaces::Failed;
}

void EndFirstStartPlaces() {
    child.End();
}
