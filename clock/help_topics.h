#pragma once
// The help file and its daylight-saving topic (for the editor's "DST &Help"):
// ask for the topic by key kDaylightSavingHelpTopic or by context number
// kDaylightSavingHelpContext.

inline constexpr const char* kHelpFileName = "ZONEBOOK.HLP";
inline constexpr const char* kDaylightSavingHelpTopic = "daylight-saving";
inline constexpr long kDaylightSavingHelpContext = 40;
