#pragma once
// Find City: the world's cities from the system's gazetteer, found as the user
// types, each with its time now; Add makes the chosen one a location.
//
// Launch (the clock window's command, or Enter on a search text that matches no
// entry, which then opens with that text):
//   RunFindCity(this, link, text);
// Built on the template "FindCity": the search field (101) over the list of the
// matches (102) in FindCities' order (whole names first, then the most
// populous), at most kFindCityLimit, each line
// "Mumbai, Maharashtra, India  6:42PM" with times refreshed every minute; a query
// that matches nothing shows kNoCityText and the query, a system without the
// gazetteer kCityListMissingText, one whose gazetteer is damaged
// kCityListDamagedText. Add (the default) adds the selected city, else
// the first, through AddCity (locations/city_location.h); "Add and Pin" also
// pins it to World View (at 24 pins it says so, the city is added all the same):
// the clock window's
// list jumps to it, or to the location that already stands for it, and the line
// shows it; the next saving close writes it. Cancel, Escape and Close add nothing.

#include <string>
#include <vector>

#include "dialogs/clock_window_link.h"
#include "dialogs/grey_dialog.h"
#include "platform/core/translation.h"
#include "platform/window/controls.h"
#include "platform/zones/gazetteer.h"

inline constexpr int kFindCityTextId = 101;
inline constexpr int kFindCityListId = 102;
inline constexpr int kFindCityCreditId = 103;
inline constexpr int kFindCityAddAndPinId = 104;
inline constexpr std::size_t kFindCityLimit = 100;
// The search field's buffer, with its terminator.
inline constexpr int kFindCityTextLength = 80;

inline constexpr const char* kFindCityCaption = TranslatableText("Find City");
// The texts are English, marked for translation: shown in the user's language;
// kNoCityText with the query filled in.
inline constexpr const char* kNoCityText = TranslatableText("No city begins with \"%s\"");
inline constexpr const char* kCityListMissingText =
    TranslatableText("The city list is not installed");
inline constexpr const char* kCityListDamagedText =
    TranslatableText("The city list is damaged (package libgeonames0)");

class TFindCityDialog : public TGreyDialog {
  public:
    TFindCityDialog(TWindowsObject* parent, ClockWindowLink& link, std::string text);
    ~TFindCityDialog() override;

    void SetupWindow() override;

  private:
    void TextChanged(TMessage& msg);
    void AddPressed(TMessage& msg);
    void AddAndPinPressed(TMessage& msg);
    // Adds the selected city (else the first) and, with `pin`, pins it to World View.
    void AddSelected(bool pin);
    void WMTimer(TMessage& msg);
    // Searches for the field's text when it changed since the last search.
    void Search();
    // The list's lines from the cities found, each with its time now.
    void ShowLines();

    ClockWindowLink& link_;
    std::string initialText_;
    TEdit* text_;
    TListBox* list_;
    std::vector<GazetteerCity> cities_;
    std::string searched_;
    bool searchedOnce_ = false;
    int lastMinute_ = -1;
};

// Runs the dialog with `text` (code page 1252) in its search field; IDOK when a
// city was added or found in the list.
int RunFindCity(TWindowsObject* parent, ClockWindowLink& link, const std::string& text);
