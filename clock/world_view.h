#pragma once
// World View without windows: the pinned places, each one's row (its time, its
// day relative to the local day, its difference to local time, night), the
// planned moment ("when it is 9:00 here on Tuesday") and the [WorldView] section
// of ORBIS.INI. The window and the command line's --world both read rows here.
//
// A pin names a location by its Name and Region, so that it survives the list
// being sorted anew and the program's end; watching the location book, World View
// moves a pin along when its location is renamed. Rows compare the location's clock (its day and
// time, through RemoteLocationAt and ComputeRemoteClock) with the local wall clock
// (the PC clock reading), so a location that follows a zone and one computed from
// its stored rule both come out right.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "platform/core/clock.h"
#include "platform/core/profile.h"
#include "platform/core/translation.h"
#include "timecalc/calendar.h"
#include "timecalc/local_settings.h"

inline constexpr int kMaxWorldPins = 24;
inline constexpr const char* kWorldViewSection = "WorldView";
// What the 25th pin hears; English, marked for translation: shown in the user's
// language.
inline constexpr const char* kWorldPinsFullText =
    TranslatableText("World View holds at most 24 places. Unpin one to make room for another.");

struct WorldPin {
    std::string name;
    std::string region;
};

// World View's place: left and top of its outer rectangle and the height of its
// client area in pixels (the frame around it is the window manager's).
struct WorldViewPlace {
    int left = 0;
    int top = 0;
    int height = 0;
    bool saved = false;
};

enum class PinResult { Pinned, AlreadyPinned, Full };

// Index in `list` of the location a pin names (name equal, region equal apart
// from blanks at either end), or -1.
int PinnedLocation(const TLocationCollection& list, const WorldPin& pin);

// One row of World View.
struct WorldRow {
    int pin = -1;              // index in WorldView::Pins()
    std::string name;          // "Tokyo, Japan" (Name, with ", Region" when Name has no comma)
    std::string time;          // through the time picture, packed: "4:15AM"
    int dayOffset = 0;         // the location's day minus the local day: -1, 0, 1
    std::string day;           // "Today", "Tomorrow", "Yesterday"
    int differenceMinutes = 0; // the location's clock minus the local wall clock
    std::string difference;    // "+8 h", "-4:30 h", "same time"
    // The sun down there (between its sunset and sunrise); for a place whose
    // position is not known, before 7:00 or from 20:00 there.
    bool night = false;
    // The place's sunrise and sunset of its own day, empty where its position is
    // not known: "sunrise 7:12AM, sunset 4:05PM", "sun up all day" (PlaceSun).
    std::string sun;
    std::string sunrise, sunset; // "7:12AM", "4:05PM"; "up all day", "down all day", "none"
    // Tab-separated for a list with tab stops: name, time, day, difference, night
    // mark, and the sun where it is known.
    std::string line;
    // As a screen reader reads it: "Tokyo, Japan, 4:15AM, Tomorrow, 14 hours
    // ahead", then the sun where it is known ("sunrise 6:48AM, sunset 4:40PM").
    std::string spoken;
};

// "Tokyo, Japan": the location's Name, with ", Region" when Name has no comma.
std::string WorldRowName(const TLocation& location);

// The row of `location` (with its place facts `place`) at the PC clock reading
// `now` under the local settings `local`.
WorldRow ComputeWorldRow(const PcClockReading& now, const LocalSettings& local,
                         const TLocation& location, const PlaceFacts& place,
                         std::string_view picture);

// World View's state without its window: the pins in the order pinned (at most
// kMaxWorldPins), the pins dropped at load, the window's place. As the watcher of
// a location book it keeps each pin on its location: a pin takes the new name or
// region of its location and goes with a deleted one.
class WorldView : public LocationBookWatcher {
  public:
    const std::vector<WorldPin>& Pins() const { return pins_; }
    // Appends `name`/`region` unless it is pinned already or 24 are.
    PinResult Add(std::string_view name, std::string_view region);
    // Index of that pin, or -1.
    int Find(std::string_view name, std::string_view region) const;
    // Removes pin `index`; moves it one place up (-1) or down (+1). False when out of range.
    bool Remove(int index);
    bool Move(int index, int direction);

    // Drops every pin whose location `list` does not hold, counting them in Dropped().
    void DropMissing(const TLocationCollection& list);
    // Pins read from ORBIS.INI that could not be read, or whose location was gone
    // at load (DropMissing).
    int Dropped() const { return dropped_; }
    // Count as ORBIS.INI had it ("abc", "-1", "") when it was no number from 0
    // to 24 and pins were read from the Pin lines there instead; nothing
    // otherwise. PinsFound() tells how many were read.
    const std::optional<std::string>& UnreadableCount() const { return unreadableCount_; }
    int PinsFound() const { return pinsFound_; }

    const WorldViewPlace& Place() const { return place_; }
    void SetPlace(const WorldViewPlace& place) { place_ = place; }

    // The rows of every pin `book` holds, in pin order (a pin whose location is
    // gone gives no row).
    std::vector<WorldRow> Rows(const PcClockReading& now, const LocalSettings& local,
                               const LocationBook& book, std::string_view picture) const;

    // The [WorldView] section of ORBIS.INI: Count, Pin1..PinN (name TAB region),
    // Left, Top, Height. ReadSettings replaces the pins, the dropped count and the
    // place with the file's (pins that cannot be read are dropped; no Count, no
    // pins). A Count that is no number from 0 to 24 reads the Pin lines there,
    // Pin1 to Pin24 in their order, so that the next save writes them with their
    // count rather than none (UnreadableCount). The writes are appended to the
    // settings save's own (SettingsSnapshot::worldView), so that both go into
    // ORBIS.INI in one write; keys of pins past Count are removed. Nothing is
    // written while there is no pin, no saved place and no section yet.
    void ReadSettings();
    void AppendWrites(std::vector<ProfileKeyWrite>& writes) const;

    // LocationBookWatcher.
    void LocationRenamed(std::string_view oldName, std::string_view oldRegion,
                         const TLocation& location) override;
    void LocationRemoved(const TLocation& location) override;

  private:
    std::vector<WorldPin> pins_;
    int dropped_ = 0;
    std::optional<std::string> unreadableCount_;
    int pinsFound_ = 0;
    WorldViewPlace place_;
};

// "+8 h", "-4:30 h", "same time"; spoken "8 hours ahead", "4 hours 30 minutes
// behind", "same time".
std::string DifferenceText(int minutes);
std::string SpokenDifference(int minutes);

// A moment of local time to plan for and what the rows are computed at.
struct PlannedMoment {
    PcClockReading reading; // the PC clock reading that stands for it
    LocalSettings local;    // the local settings in force then
    // The local time the plan asked for comes twice that day (the clock is put
    // back after it): the first of the two is planned.
    bool firstOfTwo = false;
    // The clock jumps over the time asked for: the reading lies this many
    // minutes later, at the time the clock shows then.
    int movedMinutes = 0;
    int askedMinutes = 0; // the local time asked for, in minutes after midnight
};

// The PC clock reading for local day `day` at `minutes` after midnight, with
// the local settings of that moment: from the system's zone while SystemZone is
// set (so a change of daylight saving between now and then is taken into
// account; a time the change shows twice is the first of the two, one it skips
// is moved on by the skip), else `current` (the user's own settings say nothing
// of changes).
PlannedMoment PlanLocalMoment(DayNumber day, int minutes, const LocalSettings& current);

// "Now", or for a planned moment "At 9:00AM Tue here".
std::string WorldViewHeader(bool planned, DayNumber day, int minutes, std::string_view picture);
// The header of a planned moment, at the time it stands for: "At 1:30AM Sun
// here (first of two)" for a time the clock shows twice, "At 3:30AM Sun here
// (2:30AM does not exist: 1 h later)" for 2:30 on the night the clock skips
// from 2:00 to 3:00.
std::string WorldViewHeader(const PlannedMoment& moment, std::string_view picture);
// "Tue 9 Mar 2027", the day picker's entry.
std::string DayText(DayNumber day);

// Reads a time of day as a user types it: "9", "9:00", "09:00", "21:30",
// "9:00AM", "9:00 pm", "9.00" (any one character between hours and minutes),
// with the morning and afternoon texts of the time format also accepted. Gives
// the minutes after midnight, or -1.
int ParseTimeOfDay(std::string_view text);
// Reads "YYYY-MM-DD HH:MM" (the terminal's --at); false for anything else.
bool ParseLocalMoment(std::string_view text, DayNumber* day, int* minutes);
