#include "clock/settings.h"

#include <string>

#include "clock/world_map.h"
#include "clock/world_view.h"
#include "platform/core/format_directives.h"
#include "platform/core/profile.h"
#include "platform/core/profile_snapshot.h"
#include "platform/core/translation.h"
#include "timecalc/local_settings.h"

bool WinOnTop = false;
WindowRectangle WindowRect;
int LastSelection = 0;
bool SystemRulesNoticeDue = false;
bool SystemRulesNoticeSaid = false;

namespace {

int ReadKey(const char* key, int defaultValue) {
    return GetPrivateProfileInt(kSettingsSection, key, defaultValue, kSettingsFileName);
}

// Only the low byte of a stored flag counts.
bool ReadFlag(const char* key, int defaultValue = 0) {
    return (ReadKey(key, defaultValue) & 0xFF) != 0;
}

// The key has a line in the file, whatever its value.
bool HasKey(const char* key) {
    char a[2], b[2];
    GetPrivateProfileString(kSettingsSection, key, "a", a, sizeof a, kSettingsFileName);
    GetPrivateProfileString(kSettingsSection, key, "b", b, sizeof b, kSettingsFileName);
    return a[0] != 'a' || b[0] != 'b';
}

std::int16_t ReadShort(const char* key, int defaultValue) {
    return static_cast<std::int16_t>(ReadKey(key, defaultValue));
}

// The selection index may exceed the 16-bit range the profile reader keeps to.
// A number that names no entry of any list (below -1, or past the largest list)
// selects nothing, like any index outside the list; text that is no number reads
// as the default.
int ReadSelection() {
    char text[16];
    GetPrivateProfileString(kSettingsSection, "LastSelection", "", text, sizeof text,
                            kSettingsFileName);
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p < '0' || *p > '9')
        return 0;
    long value = 0;
    bool tooLarge = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (!tooLarge)
            value = value * 10 + (*p - '0');
        tooLarge = tooLarge || value >= kMaxSearchEntries;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p != '\0')
        return 0;
    if (tooLarge)
        return -1;
    if (negative)
        value = -value;
    return value >= -1 ? static_cast<int>(value) : -1;
}

ProfileKeyWrite KeyWrite(const char* key, int value) {
    return {kSettingsSection, key, std::to_string(value)};
}

} // namespace

void LoadSettings() {
    // Every key below from one reading of the file.
    const ProfileSnapshot once;
    DSTActive = ReadFlag("DSTActiveKey");
    GMTAdjust = ReadShort("GMTAdjustKey", 8);
    // Kept since a half-hour zone saved without its minutes comes back wrong by them.
    int minutes = ReadKey("GMTAdjustMinutesKey", 0);
    GMTAdjustMinutes = static_cast<std::int16_t>(minutes >= -59 && minutes <= 59 ? minutes : 0);
    WinOnTop = ReadFlag("WinOnTop");
    WindowRect.left = ReadShort("Left", 200);
    WindowRect.top = ReadShort("Top", 100);
    WindowRect.right = ReadShort("Right", 200);
    WindowRect.bottom = ReadShort("Bottom", 100);
    LastSelection = ReadSelection();
    // A file that already says where the PC is keeps its meaning; a first start
    // follows the system.
    const bool firstStart = !HasKey("GMTAdjustKey") && !HasKey("DSTActiveKey");
    SystemZone = ReadFlag("SystemZone", firstStart ? 1 : 0);
    SystemRules = ReadFlag("SystemRules", firstStart ? 1 : 0);
    SystemRulesNoticeSaid = ReadFlag("SystemRulesNotice");
    SystemRulesNoticeDue = !firstStart && !HasKey("SystemRules") && !SystemRulesNoticeSaid;
}

std::vector<ProfileKeyWrite> SettingsWrites(const SettingsSnapshot& now) {
    std::vector<ProfileKeyWrite> writes;
    writes.push_back(KeyWrite("DSTActiveKey", DSTActive ? 1 : 0));
    writes.push_back(KeyWrite("GMTAdjustKey", GMTAdjust));
    writes.push_back(KeyWrite("GMTAdjustMinutesKey", GMTAdjustMinutes));
    writes.push_back(KeyWrite("WinOnTop", WinOnTop ? 1 : 0));
    WindowRect = now.minimised ? WindowRectangle{} : now.outer;
    writes.push_back(KeyWrite("Left", WindowRect.left));
    writes.push_back(KeyWrite("Top", WindowRect.top));
    writes.push_back(KeyWrite("Right", WindowRect.right));
    writes.push_back(KeyWrite("Bottom", WindowRect.bottom));
    LastSelection = now.selection < 0 ? -1 : now.selection;
    writes.push_back(KeyWrite("LastSelection", LastSelection));
    writes.push_back(KeyWrite("SystemZone", SystemZone ? 1 : 0));
    writes.push_back(KeyWrite("SystemRules", SystemRules ? 1 : 0));
    if (SystemRulesNoticeSaid)
        writes.push_back(KeyWrite("SystemRulesNotice", 1));
    return writes;
}

Result SaveSettingsFile(const std::vector<ProfileKeyWrite>& writes) {
    return WritePrivateProfileKeys(writes, kSettingsFileName);
}

Result WriteSettings(const SettingsSnapshot& now) {
    std::vector<ProfileKeyWrite> writes = SettingsWrites(now);
    if (now.worldView)
        now.worldView->AppendWrites(writes);
    if (now.worldMap)
        now.worldMap->AppendWrites(writes);
    return SaveSettingsFile(writes);
}

std::string SettingsSaveErrorText(const Result& saved) {
    // TRANSLATORS: the settings file's name, then the system's reason.
    return FillIn(Translated("The settings could not be saved to %s: %s."),
                  {kSettingsFileName, saved.Cause()});
}
