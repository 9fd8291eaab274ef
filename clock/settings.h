#pragma once
// The settings file ORBIS.INI (section "ORBIS", in the profile directory): the local
// zone and daylight-saving flag, the window's place, always-on-top and the last
// selected entry of the search list. Read once while the clock window is made,
// written only at a close the user agreed to save, all keys in one replace of the
// file.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/profile.h"
#include "platform/core/result.h"
#include "platform/core/translation.h"

class WorldView;
class WorldMap;

inline constexpr const char* kSettingsFileName = "ORBIS.INI";
inline constexpr const char* kSettingsSection = "ORBIS";

// Outer rectangle of the clock window in screen coordinates. All four values zero
// means the window was minimised when the settings were saved.
struct WindowRectangle {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;

    bool AllZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// The window settings (the local zone settings live in timecalc/local_settings.h).
extern bool WinOnTop;
extern WindowRectangle WindowRect;
// The word that "Follow System Rules" keeps every place right by today's rules:
// due at a start from a settings file of an older program (one that holds the
// local zone's keys but no SystemRules, so every place keeps its stored rule),
// once. Said, it is recorded by the next saving close as SystemRulesNotice=1,
// after SystemRules; a file that holds that key never makes it due again.
extern bool SystemRulesNoticeDue;
extern bool SystemRulesNoticeSaid;
// English, marked for translation: shown in the user's language.
inline constexpr const char* kSystemRulesNotice =
    TranslatableText("Every place keeps its stored rule. \"Follow System Rules\" in the window "
                     "menu keeps every place right by today's rules.");
// Selection index of the search list; -1 for none. Wider than the other keys:
// a full database has 49,140 entries, more than a signed 16-bit index can name.
extern int LastSelection;
inline constexpr int kMaxSearchEntries = 3 * 16380;

// Reads, in this order, DSTActiveKey (default 0), GMTAdjustKey (8),
// GMTAdjustMinutesKey (0), WinOnTop (0), Left (200), Top (100), Right (200),
// Bottom (100), LastSelection (0), SystemZone, SystemRules and SystemRulesNotice
// (SystemRulesNoticeSaid; SystemRulesNoticeDue follows from it) into the globals.
// SystemZone and SystemRules default to 1 when the file holds neither GMTAdjustKey
// nor DSTActiveKey (a first start follows the system's zone and rules), else to 0. Flags count only
// the low 8 bits. A value that is not a decimal integer in the signed 16-bit range reads as the
// key's default, and so do minutes outside -59..59. A selection is read whole; one outside
// -1..kMaxSearchEntries-1 reads as -1 (nothing selected), since it names no entry. World
// View reads its own section (WorldView::ReadSettings). No message is ever shown.
void LoadSettings();

// What the clock window hands over for a save.
struct SettingsSnapshot {
    bool minimised = false; // the window is minimised now: the rectangle saves as zeros
    WindowRectangle outer;  // the window's current outer rectangle
    int selection = -1;     // the search list's selection index, -1 for none
    // World View's pins and place, saved in their own section with the window's
    // settings; none leaves that section as it is.
    const WorldView* worldView = nullptr;
    // The world map's window place, in its section after World View's.
    const WorldMap* worldMap = nullptr;
};

// The key writes of a save of the window settings: DSTActiveKey, GMTAdjustKey,
// GMTAdjustMinutesKey, WinOnTop, Left, Top, Right, Bottom, LastSelection,
// SystemZone and SystemRules, in this order, each replacing only its own line, then
// SystemRulesNotice=1 once the notice has been said. WindowRect and LastSelection
// are updated from `now` first.
std::vector<ProfileKeyWrite> SettingsWrites(const SettingsSnapshot& now);

// Writes `writes` into ORBIS.INI at once: one new file, one rename, so that a
// save either happens whole or leaves the file as it was; every other section,
// key, comment and line end stays. Other settings (the sections of other
// windows) append their writes to the window's before the one save. A failure
// when the file could not be written.
Result SaveSettingsFile(const std::vector<ProfileKeyWrite>& writes);

// SettingsWrites(now), the [WorldView] section's writes (WorldView::AppendWrites
// of now.worldView) and the [WorldMap] section's (WorldMap::AppendWrites of
// now.worldMap), saved together by SaveSettingsFile.
Result WriteSettings(const SettingsSnapshot& now);

// The message for a save that failed: "The settings could not be saved to
// ORBIS.INI: Read-only file system."
std::string SettingsSaveErrorText(const Result& saved);
