#pragma once
// The help file and the topics the program opens: the daylight-saving topic (the
// editor's "DST &Help", by key kDaylightSavingHelpTopic or by context number
// kDaylightSavingHelpContext) and each dialog's own topic, which F1 opens there.

inline constexpr const char* kHelpFileName = "ZONEBOOK.HLP";
inline constexpr const char* kDaylightSavingHelpTopic = "daylight-saving";
inline constexpr long kDaylightSavingHelpContext = 40;

inline constexpr const char* kTimeZoneHelpTopic = "time-zone";
inline constexpr const char* kAboutHelpTopic = "about";
inline constexpr const char* kEditorHelpTopic = "editor";
inline constexpr const char* kSystemZonesHelpTopic = "system-zones";
inline constexpr const char* kFindCityHelpTopic = "find-city";
inline constexpr const char* kWorldViewHelpTopic = "world-view";
inline constexpr const char* kWorldMapHelpTopic = "world-map";
