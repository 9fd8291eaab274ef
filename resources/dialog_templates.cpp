// The program's dialog templates. Rectangles are in dialog units; every
// style is the full value, WS_CHILD | WS_VISIBLE included.

#include <iterator>

#include "resources/dialog_template.h"
#include "resources/resource_name.h"
#include "resources/window_styles.h"

namespace {

// Each control below carries these two bits, here or through one of the constants built on this
// one. Together they are 0x50000000. An entry without WS_VISIBLE would be created hidden and stay
// so until code showed it.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

// The clock window: a small modeless dialog with the search list under two texts.
constexpr ControlTemplate kOrbisControls[] = {
    {101, "COMBOBOX", "", 7, 61, 200, 62,
     kChild | CBS_SIMPLE | CBS_AUTOHSCROLL | CBS_SORT | CBS_NOINTEGRALHEIGHT | WS_VSCROLL |
         WS_TABSTOP},
    // TRANSLATORS: in the dialogs, "&" marks the letter that chooses a control
    // with Alt, unique within its window.
    {2, "BUTTON", TEMPLATE_TEXT("&Close"), 167, 14, 40, 17, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {102, "STATIC",
     TEMPLATE_TEXT(
         "Type a City, State, Province, Country, Area Code, or International Telephone Code, then "
         "Click on the location for the current time-of-day."),
     7, 9, 143, 33, kChild | SS_LEFT},
    {103, "STATIC", "", 7, 47, 200, 10, kChild | SS_CENTER | SS_NOPREFIX},
};

// Shared by the dialogs with a fixed frame. It has no WS_VISIBLE, whereas the ORBIS and
// CUSTOMCITYDLG rows add that bit themselves. The value works out as 0x80C80080.
constexpr std::uint32_t kModalBox = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

constexpr ControlTemplate kTimeZonesControls[] = {
    {102, "LISTBOX", TEMPLATE_TEXT("Local Time Zone"), 12, 46, 182, 69,
     kChild | LBS_NOTIFY | LBS_HASSTRINGS | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL | WS_GROUP |
         WS_TABSTOP},
    {1, "BUTTON", TEMPLATE_TEXT("OK"), 38, 125, 59, 12,
     kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {2, "BUTTON", TEMPLATE_TEXT("Cancel"), 106, 125, 59, 12,
     kChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {200, "BUTTON", TEMPLATE_TEXT("&Daylight Savings / Advanced time is in effect."), 23, 10, 160,
     12, kChild | BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {301, "STATIC", TEMPLATE_TEXT("Select your local time zone."), 45, 31, 115, 8,
     kChild | SS_CENTER | WS_GROUP},
};

constexpr ControlTemplate kAboutControls[] = {
    {201, "STATIC",
     TEMPLATE_TEXT(
         // TRANSLATORS: the About box; \n breaks the line.
         "Horalux Version 4.0\nA clock program that shows the current time anywhere in the world."),
     6, 4, 143, 26, kChild | SS_CENTER | WS_GROUP},
    {1, "BUTTON", TEMPLATE_TEXT("OK"), 60, 67, 35, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {-1, "STATIC", "ORBIS", 70, 34, 16, 16, kChild | SS_ICON},
    {202, "STATIC", TEMPLATE_TEXT("A World Timepiece Utility for Windows"), 6, 55, 144, 8,
     kChild | SS_CENTER | WS_GROUP},
};

// An ampersand in a static's text hands the focus on to the next control that can take it, so a
// label has to stand directly before its field in the array. Moving an entry changes both the tab
// order and the field its label's shortcut reaches. WS_GROUP makes each label start a new group
// for the arrow keys.
constexpr std::uint32_t kLabel = kChild | SS_LEFT | WS_GROUP;
// Leaves WS_GROUP out, so buttons in a row share a group; entries that must start a group of their
// own add the bit, as &Now and &Unpin do.
constexpr std::uint32_t kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
// The user may type a value as well as pick one. The height of such a combo box covers the opened
// list: the one at y 98 with height 40 reaches 138, past its group box, which ends at 75 + 46 =
// 121. That is no layout clash, because the list shows only while open.
constexpr std::uint32_t kDropDown = kChild | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
// Only listed entries can be chosen, so code reading these fields can work from the selected index
// and need not parse typed text.
constexpr std::uint32_t kDropList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Has no ES_AUTOHSCROLL, so by the usual edit control rules typing stops when the text fills the
// width; narrowing such a field also shortens what can be entered.
constexpr std::uint32_t kBareEdit = kChild | ES_CENTER | WS_TABSTOP;

// The location editor; template order is its tab order.
constexpr ControlTemplate kCustomCityControls[] = {
    {301, "STATIC", TEMPLATE_TEXT("&City / Country Name"), 8, 7, 105, 8, kLabel},
    {101, "COMBOBOX", "TEST", 6, 18, 105, 45, kDropDown | CBS_SORT},
    {302, "STATIC", TEMPLATE_TEXT("&State / Province / Country"), 123, 6, 92, 8, kLabel},
    {109, "EDIT", "", 123, 19, 85, 8, kBareEdit},
    {303, "STATIC", TEMPLATE_TEXT("&Time Zone"), 8, 36, 50, 8, kLabel},
    {102, "COMBOBOX", "", 6, 48, 140, 55, kDropList},
    {304, "STATIC", TEMPLATE_TEXT("&Area / Country Code"), 145, 35, 65, 8, kLabel},
    {110, "EDIT", "", 160, 50, 35, 8, kBareEdit},
    {401, "BUTTON", TEMPLATE_TEXT("Daylight Savings / Advanced Time &Begin"), 6, 75, 272, 46,
     kChild | BS_GROUPBOX},
    {103, "COMBOBOX", "", 29, 98, 60, 40, kDropList},
    {104, "COMBOBOX", "", 120, 98, 55, 40, kDropDown},
    {105, "COMBOBOX", "", 203, 98, 50, 40, kDropList},
    {106, "COMBOBOX", "", 29, 146, 60, 40, kDropList},
    {107, "COMBOBOX", "", 120, 146, 55, 30, kDropDown},
    {108, "COMBOBOX", "", 203, 147, 50, 35, kDropList},
    {1, "BUTTON", TEMPLATE_TEXT("OK"), 216, 2, 62, 14, kButton},
    {2, "BUTTON", TEMPLATE_TEXT("Cancel"), 216, 17, 62, 14, kButton},
    {203, "BUTTON", TEMPLATE_TEXT("&Delete "), 216, 32, 62, 14, kButton},
    {202, "BUTTON", TEMPLATE_TEXT("&Update Database"), 216, 47, 62, 14, kButton},
    {1002, "BUTTON", TEMPLATE_TEXT("DST &Help"), 6, 62, 35, 10, kButton},
    {402, "BUTTON", TEMPLATE_TEXT("Daylight Savings / Advanced Time &End"), 6, 124, 272, 48,
     kChild | BS_GROUPBOX},
    // TRANSLATORS: the location editor's three columns for when daylight saving
    // time begins and ends: which of the month's weekdays (First .. Last, or
    // Actual Date), the weekday or day of the month, and the month.
    {305, "STATIC", TEMPLATE_TEXT("Order"), 48, 87, 40, 8, kLabel},
    {306, "STATIC", TEMPLATE_TEXT("Day"), 136, 87, 22, 8, kLabel},
    {307, "STATIC", TEMPLATE_TEXT("Month"), 212, 87, 32, 8, kLabel},
    {308, "STATIC", TEMPLATE_TEXT("Order"), 49, 135, 40, 8, kLabel},
    {309, "STATIC", TEMPLATE_TEXT("Day"), 138, 135, 22, 8, kLabel},
    {310, "STATIC", TEMPLATE_TEXT("Month"), 214, 136, 32, 8, kLabel},
    {-1, "STATIC",
     TEMPLATE_TEXT("Enter a new, or edit an existing city, then select \"Update Database\"."), 8,
     176, 269, 8, kChild | SS_CENTER | WS_GROUP},
    // Whether the location follows its zone of the system's zone data, and what it follows.
    {111, "BUTTON", TEMPLATE_TEXT("&Follow its zone"), 8, 188, 80, 10,
     kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {311, "STATIC", "", 92, 189, 186, 8, kLabel},
};

// Update From System Zones: the counts, the list of changes, what to apply.
constexpr ControlTemplate kUpdateZonesControls[] = {
    {401, "STATIC", "", 10, 7, 420, 18, kChild | SS_LEFT | WS_GROUP},
    {402, "STATIC", TEMPLATE_TEXT("&Changes:"), 8, 31, 60, 8, kLabel},
    {403, "LISTBOX", "", 8, 41, 424, 104,
     kChild | LBS_HASSTRINGS | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP},
    {404, "BUTTON", TEMPLATE_TEXT("Today's &rules for known locations"), 8, 150, 200, 12,
     kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {405, "BUTTON", TEMPLATE_TEXT("Add w&orld cities"), 8, 164, 200, 12,
     kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {1, "BUTTON", TEMPLATE_TEXT("OK"), 308, 178, 59, 14,
     kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {2, "BUTTON", TEMPLATE_TEXT("Cancel"), 373, 178, 59, 14,
     kChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
};

// Find City: the search field over the matches, the data's credit, Add and Cancel.
constexpr ControlTemplate kFindCityControls[] = {
    {301, "STATIC", TEMPLATE_TEXT("&City:"), 8, 8, 40, 8, kLabel},
    {101, "EDIT", "", 8, 18, 250, 12,
     kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP},
    {102, "LISTBOX", "", 8, 34, 250, 112,
     kChild | LBS_NOTIFY | LBS_HASSTRINGS | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP},
    {103, "STATIC", "", 8, 150, 250, 8, kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP},
    {1, "BUTTON", TEMPLATE_TEXT("&Add"), 70, 162, 56, 14,
     kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {104, "BUTTON", TEMPLATE_TEXT("Add and &Pin"), 132, 162, 64, 14,
     kChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {2, "BUTTON", TEMPLATE_TEXT("Cancel"), 202, 162, 56, 14,
     kChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
};

// World View: the header, the rows of the pinned places, the moment they show and
// the buttons; grows in height (the rows take what it grows).
constexpr ControlTemplate kWorldViewControls[] = {
    // TRANSLATORS: World View's header while its rows show the present moment.
    {601, "STATIC", TEMPLATE_TEXT("Now"), 7, 7, 244, 10, kChild | SS_CENTER | SS_NOPREFIX},
    {602, "STATIC", TEMPLATE_TEXT("&Places:"), 7, 23, 30, 8, kLabel},
    {603, "LISTBOX", "", 7, 33, 244, 88,
     kChild | LBS_NOTIFY | LBS_HASSTRINGS | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL | WS_GROUP |
         WS_TABSTOP},
    {604, "STATIC", TEMPLATE_TEXT("Time &here:"), 7, 128, 38, 8, kLabel},
    {605, "EDIT", "", 46, 126, 40, 12, kChild | ES_LEFT | WS_BORDER | WS_GROUP | WS_TABSTOP},
    // TRANSLATORS: the small buttons that move the time 15 minutes later and
    // earlier; most languages keep the signs.
    {606, "BUTTON", TEMPLATE_TEXT("+"), 87, 126, 10, 6, kChild | BS_PUSHBUTTON},
    {607, "BUTTON", TEMPLATE_TEXT("-"), 87, 132, 10, 6, kChild | BS_PUSHBUTTON},
    {608, "STATIC", TEMPLATE_TEXT("&Day:"), 100, 128, 21, 8, kLabel},
    {609, "COMBOBOX", "", 122, 126, 94, 90, kDropList | WS_GROUP},
    {610, "BUTTON", TEMPLATE_TEXT("&Now"), 220, 125, 31, 14, kButton | WS_GROUP},
    {612, "STATIC", "", 7, 148, 136, 16, kLabel},
    {611, "BUTTON", TEMPLATE_TEXT("&Unpin"), 148, 147, 50, 14, kButton | WS_GROUP},
    {2, "BUTTON", TEMPLATE_TEXT("&Close"), 201, 147, 50, 14, kButton},
};

// World Map: the header, the Earth with the places marked, the city nearest a
// click with Add, the places it cannot show, where its pictures come from; grows
// in width and height (the map takes what it grows, keeping its shape).
constexpr ControlTemplate kWorldMapControls[] = {
    {701, "STATIC", TEMPLATE_TEXT("Now"), 7, 7, 400, 10, kChild | SS_CENTER | SS_NOPREFIX},
    {702, "STATIC", "", 7, 22, 400, 186, kChild | SS_NOTIFY | SS_NOPREFIX},
    {703, "STATIC", TEMPLATE_TEXT("Click the map for the city nearest that point."), 7, 216, 336, 8,
     kChild | SS_LEFT | SS_NOPREFIX},
    {1, "BUTTON", TEMPLATE_TEXT("&Add"), 357, 213, 50, 14,
     kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {704, "STATIC", "", 7, 229, 336, 8, kChild | SS_LEFT | SS_NOPREFIX},
    {705, "STATIC", "", 7, 239, 336, 16, kChild | SS_LEFT | SS_NOPREFIX},
    {2, "BUTTON", TEMPLATE_TEXT("&Close"), 357, 231, 50, 14, kButton},
};

constexpr DialogTemplate kTemplates[] = {
    {"ORBIS", 0, "Horalux", 45, 47, 215, 129, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
     "Orbis", "", 0, kOrbisControls, static_cast<int>(std::size(kOrbisControls))},
    {"TIMEZONES", 4, TEMPLATE_TEXT("Select Local Time Zone"), 33, 22, 206, 142, kModalBox, "", "",
     0, kTimeZonesControls, static_cast<int>(std::size(kTimeZonesControls))},
    {"ABOUT", 1, TEMPLATE_TEXT("About Horalux"), 76, 55, 156, 135, kModalBox, "", "", 0,
     kAboutControls, static_cast<int>(std::size(kAboutControls))},
    {"CUSTOMCITYDLG", 3, TEMPLATE_TEXT("Add/Edit Database"), 19, 14, 285, 202,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT, "", "System", 10,
     kCustomCityControls, static_cast<int>(std::size(kCustomCityControls))},
    {"UPDATEZONES", 5, TEMPLATE_TEXT("Update From System Zones"), 20, 16, 440, 198, kModalBox, "",
     "", 0, kUpdateZonesControls, static_cast<int>(std::size(kUpdateZonesControls))},
    {"FINDCITY", 6, TEMPLATE_TEXT("Find City"), 24, 18, 266, 182, kModalBox, "", "", 0,
     kFindCityControls, static_cast<int>(std::size(kFindCityControls))},
    {"WORLDVIEW", 7, TEMPLATE_TEXT("World View"), 0, 0, 258, 168,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, "", "", 0,
     kWorldViewControls, static_cast<int>(std::size(kWorldViewControls))},
    {"WORLDMAP", 8, TEMPLATE_TEXT("World Map"), 0, 0, 414, 258,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, "", "", 0,
     kWorldMapControls, static_cast<int>(std::size(kWorldMapControls))},
};

} // namespace

// Scans the table in order and returns the first row whose name matches, so "worldview" finds the
// WORLDVIEW row. The result points into static data: it stays valid for the whole run and must not
// be freed.
const DialogTemplate* FindDialogTemplate(const char* name) {
    // The loop variable has to be a reference, since its address is returned; a copy would be gone
    // by then.
    for (const DialogTemplate& t : kTemplates) {
        if (SameResourceName(t.name, name))
            return &t;
    }
    // An unknown name ends up here, and so does a null one, because SameResourceName matches null
    // with nothing.
    return nullptr;
}

std::span<const DialogTemplate> DialogTemplates() {
    return kTemplates;
}
