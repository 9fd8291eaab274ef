#pragma once
// The numbers the clock window answers: its system menu commands, its private
// message, its timer, and the ids of its controls.

#include "clock/search_entries.h"
#include "platform/core/messages.h"

inline constexpr WPARAM cm_SelectTimeZone = 150;
// Checked while the local settings follow the system's zone; toggles following.
inline constexpr WPARAM cm_FollowSystemZone = 155;
// Checked while following locations show their zone's time (SystemRules).
inline constexpr WPARAM cm_FollowSystemRules = 156;
inline constexpr WPARAM cm_About = 160;
inline constexpr WPARAM cm_EditDatabase = 170;
// Takes today's rules and the world's cities from the system's zone data.
inline constexpr WPARAM cm_UpdateFromSystemZones = 175;
inline constexpr WPARAM cm_AlwaysOnTop = 180;
// The world's cities from the system's gazetteer (also F3 in the clock window).
inline constexpr WPARAM cm_FindCity = 185;
inline constexpr WPARAM cm_Help = 190;
// World View (also F4) and pinning the shown location to it.
inline constexpr WPARAM cm_WorldView = 195;
inline constexpr WPARAM cm_PinToWorldView = 196;
// The world map (also F5).
inline constexpr WPARAM cm_WorldMap = 197;

// Shows the publisher notice. Below WM_USER on purpose: the number is the program's
// own, not one of the range left to applications.
inline constexpr unsigned wm_ShowNotice = 1001;

// Posted after the first show when the program is to end at once (start-up
// measurements): the window paints what is pending and closes without asking.
inline constexpr unsigned wm_ExitWhenShown = WM_USER + 100;
// Posted at the end of set-up when the zone links beside the database had a
// problem to tell: the box comes once the window is shown.
inline constexpr unsigned wm_ShowLinksNotice = WM_USER + 101;

// Posted once the window is first drawn (or minimised) while a first start's
// places are due: the window takes them.
inline constexpr unsigned wm_FirstStartPlaces = WM_USER + 102;
// Posted once the window is first drawn while the built-in rows of a list saved
// before places were kept are to learn theirs (RowPlacesDue).
inline constexpr unsigned wm_RowPlaces = WM_USER + 103;

inline constexpr int kRefreshTimerId = 1;
inline constexpr unsigned kRefreshTimerPeriodMs = 10000;
// While the first start's places are still being made: the window looks again.
inline constexpr int kPlacesTimerId = 2;
inline constexpr unsigned kPlacesTimerPeriodMs = 20;

inline constexpr int kSearchListId = 101;  // the simple combo box
inline constexpr int kInstructionId = 102; // raised static with the instruction
inline constexpr int kDisplayLineId = 103; // sunken static with the time line

inline constexpr const char* kClockClassName = "ORBIS";
inline constexpr const char* kClockTemplateName = "ORBIS";
inline constexpr const char* kClockIconName = "ORBIS";
inline constexpr const char* kApplicationName = "ORBIS";
inline constexpr const char* kClockCaption = "Horalux";
