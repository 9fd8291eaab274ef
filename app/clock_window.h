#pragma once
// TClockWindow: the program's main window, a modeless grey dialog on the template
// "ORBIS". The user types into the search list (control 101) and reads the time of
// the chosen location on the display line (control 103); while the window is
// minimised its caption shows that time. The system menu carries the program's
// commands; closing asks whether to save settings and locations.

#include <string>

#include "clock/clock_data.h"
#include "dialogs/clock_window_link.h"
#include "dialogs/grey_dlg_window.h"
#include "dialogs/world_map_window.h"
#include "dialogs/world_view_window.h"
#include "platform/window/controls.h"
#include "platform/window/window.h"

class TLocation;

// The message-filter hook and its procedure instance (installed by SetupWindow,
// removed by the destructor), and the main window's handle for SaveSession.
extern HHOOK HookHandle;
extern HOOKPROC HookProcInstance;
extern HWND MainWindowHandle;
// Minute of the hour at the last timer-driven refresh.
extern int LastMinute;

// F1 (neither Control nor Shift held) asks the active window for help; Control
// with the keypad's multiply key asks it for the publisher notice; F3 in the
// clock window opens Find City, F4 World View, F5 the world map. These keys are consumed;
// everything else goes to the next hook.
LRESULT MsgFilterHook(int code, WPARAM wParam, LPARAM lParam);

class TClockWindow : public TGreyDlgWindow, public ClockWindowLink {
  public:
    // Loads everything into `data` in its fixed order: stream types, the
    // database (else the built-in list), the search list object, the zone table,
    // the settings, the time picture, then the two framed statics. `data` outlives
    // the window; the window's dialogs get its book and World View from here.
    TClockWindow(TWindowsObject* parent, ClockData& data);
    // Removes the hook and stops the timer while the window still exists.
    ~TClockWindow() override;

    const char* GetClassName() override;
    void GetWindowClass(WNDCLASS& windowClass) override;
    void SetupWindow() override;
    // "Save edits and settings?": Yes saves settings then locations, No saves
    // nothing, Cancel keeps the window open.
    bool CanClose() override;
    // Enter: a search text that begins no entry opens Find City with that text;
    // otherwise the window closes as it always does.
    void Ok(TMessage& msg) override;

    // Empties the search list and fills it from all of the book (null), or
    // adds the three entries of one location and keeps the rest.
    void FillSearchList(const TLocation* location);
    // The saving close: the settings from the window's present state, then the
    // database and its zone links (clock/saving_close.h); a file that cannot be
    // written is said in a box ("The settings could not be saved to ORBIS.INI:
    // ...", "Data stream write error (ZONEBOOK.DTA: No space left on device)").
    void SaveSession();

    // ClockWindowLink.
    LocationBook& Book() override { return data_.book; }
    int SelectedLocation() const override;
    std::optional<SearchEntryForm> SelectedEntryForm() const override;
    void RefillSearchList(int keepLocationIndex, std::optional<SearchEntryForm> entryForm) override;
    void UpdateDisplay() override;
    bool PinToWorldView(HWND owner, int index) override;

    // While a first start's places are due (FirstStartPlacesDue): they join the
    // list when they are made, at once with `wait` (made here when no process
    // of their own makes them), and the search list is filled again, keeping
    // the shown location or what the user typed. True once none are due. Every
    // command that uses the list takes them first.
    bool JoinFirstStartPlaces(bool wait);

    // World View and the world map as this window keeps them (their open windows
    // go with this one).
    WorldViewHost& WorldViewWindow() { return worldView_; }
    WorldMapHost& WorldMapWindow() { return worldMap_; }

    TComboBox* ComboBox;

  private:
    void AddSearchEntry(const TLocation& location, SearchEntryForm form, int index);
    // Position of the entry of location `index` in `form`, or -1.
    int FindSearchEntry(int index, SearchEntryForm form) const;
    // Where the typed text is a location's whole name, selects that location's
    // name-first entry instead of the first entry that begins with the text.
    void SelectWholeName();
    void PlaceWindow();
    void ToggleAlwaysOnTop();
    void PinShownLocation();
    void SelectTimeZone();
    void ToggleFollowSystemZone();
    void ToggleFollowSystemRules();
    // The instruction line says, once, that "Follow System Rules" is there
    // (SystemRulesNoticeDue); it is the instruction again when the item is chosen.
    void SayRulesNotice();
    void FindCity(const char* text);

    void HandleSearchList(TMessage& msg);
    void WMSize(TMessage& msg);
    void WMTimer(TMessage& msg);
    void WMWinIniChange(TMessage& msg);
    void WMSysCommand(TMessage& msg);
    void WMShowNotice(TMessage& msg);
    void WMExitWhenShown(TMessage& msg);
    void WMShowLinksNotice(TMessage& msg);
    void WMFirstStartPlaces(TMessage& msg);
    void WMRowPlaces(TMessage& msg);

    ClockData& data_;
    WorldViewHost worldView_;
    WorldMapHost worldMap_; // after World View, whose plan and pins it shows
    // While the zone dialog is open the display does not follow the system.
    bool zoneDialogOpen_ = false;
    // The instruction's own text while the line says the notice instead.
    std::string instruction_;
};
