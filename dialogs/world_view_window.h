#pragma once
// World View: a modeless grey window on the template "WorldView" with one row per
// pinned place (clock/world_view.h): its name, time, day relative to the local
// day, difference to local time, a night mark and, where the place's position is
// known, its sunrise and sunset. It grows in height only.
//
// Keys: Tab and the mnemonics reach every control; in the rows Delete unpins the
// selected one and Alt+Up / Alt+Down move it; in "Time here" Up and Down step the
// planned moment by 15 minutes, and Enter (or leaving the field) takes the time
// typed, or refuses one that is no time with a beep and shows the time in force
// again. "Now" returns to the live clock; Escape or Close closes the window.
// The columns are as wide as their widest text, and the window as wide as they
// need, within the screen. The clock window keeps it through a WorldViewHost, which
// refreshes it at each minute and notes its place before a save.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock/world_view.h"
#include "dialogs/grey_dlg_window.h"
#include "locations/location_book.h"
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

class WorldViewHost;

class TWorldView : public TGreyDlgWindow {
  public:
    // The window on `host`'s pins and book; the host knows it as the open one
    // until it goes.
    TWorldView(TWindowsObject* parent, WorldViewHost& host);
    ~TWorldView() override;

    void SetupWindow() override;
    // Enter: takes the time typed in "Time here"; the window stays.
    void Ok(TMessage& msg) override;

    // The rows again from the clock (live) or the planned moment.
    void Refresh();
    // Keeps the window's place in the pins' state (WorldView::SetPlace).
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
    // The moment planned, while one is (the local settings of that moment).
    std::optional<PlannedMoment> Plan() const;
    const std::vector<WorldRow>& Rows() const { return rows_; }

  private:
    // The day list from `first`: every day, or while daysLater_ only those up to
    // the day shown; FillRestOfDays adds the others.
    void FillDays(DayNumber first);
    void FillRestOfDays();
    void AddDays(int until);
    void ShowMoment();
    void SetTextIfChanged(int id, const std::string& text);
    int SelectedPin() const;
    void SelectPin(int pin);
    void LayOut(int clientWidth, int clientHeight);
    // The time typed in "Time here", planned; or refused with a beep, the moment
    // before the typing shown again.
    void TakeTypedTime();
    // Tab stops for the widest text of each column, the window widened to hold them.
    void FitColumns();
    void Widen(int pixels);

    // Delete and Alt+Up / Alt+Down in the rows, Up and Down in "Time here".
    static LRESULT KeyHook(int code, WPARAM wParam, LPARAM lParam);

    void HandleTime(TMessage& msg);
    void HandleDay(TMessage& msg);
    void HandleButtons(TMessage& msg);
    void WMSize(TMessage& msg);

    WorldViewHost& host_;
    HHOOK hook_ = nullptr;
    TListBox* rows_list_;
    TComboBox* days_;
    std::vector<WorldRow> rows_;
    bool planned_ = false;
    DayNumber day_ = InvalidDay; // planned local day
    int minutes_ = 0;            // planned minutes after midnight
    DayNumber firstDay_ = InvalidDay;
    int daysFilled_ = 0; // entries of the day list, from firstDay_
    bool daysLater_ = false;
    DayNumber today_ = InvalidDay;
    // The time text the field was last given, and the moment in force when the
    // user began to type over it (planned, day, minutes).
    std::string shownTime_;
    struct Moment {
        bool planned;
        DayNumber day;
        int minutes;
    };
    std::optional<Moment> beforeTyping_;
    // Template layout in pixels, for growing in height.
    struct Placed {
        int id;
        RECT rect;
    };
    std::vector<Placed> layout_;
    int templateWidth_ = 0;
    int templateHeight_ = 0;
};

// World View as the clock window keeps it: the pins and place (WorldView), the
// book their rows come from, and the one window open on them, if any.
class WorldViewHost {
  public:
    WorldViewHost(WorldView& view, const LocationBook& book) : view_(view), book_(book) {}
    // The open window goes first (it notes its place as it goes).
    ~WorldViewHost();
    WorldViewHost(const WorldViewHost&) = delete;
    WorldViewHost& operator=(const WorldViewHost&) = delete;

    WorldView& View() { return view_; }
    const LocationBook& Book() const { return book_; }

    // Opens World View as a child of `parent`, or brings the open one to the top.
    void Open(TWindowsObject* parent);
    // The open window, or nullptr.
    TWorldView* Opened() const { return open_; }
    // The open window's rows again (the clock's minute tick, a changed list).
    void Refresh();
    // Before a save: the open window's place into the pins' state.
    void NotePlace();
    // Pins location `name` (with its `region`), refreshing an open window. At 24
    // pins, says so in a message box owned by `owner` and gives false; a place
    // pinned already stays where it is (true).
    bool Pin(HWND owner, const char* name, const char* region);

    // The moment the open window plans for, while it plans one.
    std::optional<PlannedMoment> Plan() const;
    // Told whenever the rows may have changed: the pins, the moment planned (the
    // window refreshed, or gone with its plan), the list (nullptr: nobody).
    void SetWatcher(std::function<void()> watcher) { watcher_ = std::move(watcher); }

  private:
    friend class TWorldView;
    void Changed() const;

    WorldView& view_;
    const LocationBook& book_;
    TWorldView* open_ = nullptr;
    std::function<void()> watcher_;
};
