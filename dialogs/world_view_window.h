#pragma once
// World View: a modeless grey window on the template "WorldView" with one row per
// pinned place (clock/world_view.h): its name, time, day relative to the local
// day, difference to local time and a night mark. It grows in height only.
//
// Keys: Tab and the mnemonics reach every control; in the rows Delete unpins the
// selected one and Alt+Up / Alt+Down move it; in "Time here" Up and Down step the
// planned moment by 15 minutes. "Now" returns to the live clock; Escape or Close
// closes the window. The clock window refreshes it at each minute
// (RefreshWorldView) and asks for its place before a save (NoteWorldViewPlace).

#include <string>
#include <vector>

#include "clock/world_view.h"
#include "dialogs/grey_dlg_window.h"
#include "platform/window/controls.h"
#include "timecalc/calendar.h"

inline constexpr const char* kWorldViewTemplateName = "WorldView";
inline constexpr int kWorldHeaderId = 601;
inline constexpr int kWorldPlacesLabelId = 602;
inline constexpr int kWorldRowsId = 603;
inline constexpr int kWorldTimeLabelId = 604;
inline constexpr int kWorldTimeId = 605;
inline constexpr int kWorldLaterId = 606;
inline constexpr int kWorldEarlierId = 607;
inline constexpr int kWorldDayLabelId = 608;
inline constexpr int kWorldDayId = 609;
inline constexpr int kWorldNowId = 610;
inline constexpr int kWorldUnpinId = 611;
inline constexpr int kWorldStatusId = 612;

class TWorldView : public TGreyDlgWindow {
  public:
    explicit TWorldView(TWindowsObject* parent);
    ~TWorldView() override;

    void SetupWindow() override;

    // The rows again from the clock (live) or the planned moment.
    void Refresh();
    // Keeps the window's place in WorldViewRect.
    void NotePlace();
    // Back to the live clock.
    void GoLive();
    // Plans local day `day` at `minutes` after midnight (moved into the day).
    void PlanAt(DayNumber day, int minutes);
    // Moves the planned moment by `steps` quarter hours, from the live time first.
    void Step(int steps);
    // Unpins the selected row; moves it one place (-1 up, +1 down).
    void UnpinSelected();
    void MoveSelected(int direction);

    bool Planned() const { return planned_; }
    const std::vector<WorldRow>& Rows() const { return rows_; }

  private:
    void FillDays(DayNumber first);
    void ShowMoment();
    void SetTextIfChanged(int id, const std::string& text);
    int SelectedPin() const;
    void SelectPin(int pin);
    void LayOut(int clientHeight);

    void HandleTime(TMessage& msg);
    void HandleDay(TMessage& msg);
    void HandleButtons(TMessage& msg);
    void WMSize(TMessage& msg);

    TListBox* rows_list_;
    TComboBox* days_;
    std::vector<WorldRow> rows_;
    bool planned_ = false;
    DayNumber day_ = InvalidDay; // planned local day
    int minutes_ = 0;            // planned minutes after midnight
    DayNumber firstDay_ = InvalidDay;
    DayNumber today_ = InvalidDay;
    // Template layout in pixels, for growing in height.
    struct Placed {
        int id;
        RECT rect;
    };
    std::vector<Placed> layout_;
    int templateHeight_ = 0;
};

// Opens World View, or brings the open one to the top.
void OpenWorldView(TWindowsObject* parent);
// The open World View, or nullptr.
TWorldView* OpenedWorldView();
// The clock's minute tick: the open World View's rows again.
void RefreshWorldView();
// Before a save: the open World View's place into WorldViewRect.
void NoteWorldViewPlace();

// Pins location `name` (with its `region`) to World View, refreshing an open one.
// At 24 pins, says so in a message box owned by `owner` and gives false; a place
// pinned already stays where it is (true).
bool PinLocation(HWND owner, const char* name, const char* region);
