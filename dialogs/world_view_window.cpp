/*
 * Shows the pinned places at one moment, either the live clock's or one the user plans with the
 * time field, the day box and the buttons. That moment lives in planned_, day_ and minutes_;
 * Refresh turns it into the header and the rows and tells the host, whose watcher may follow it.
 * ShowMoment goes the other way and writes the moment into the field and the day box. A row
 * carries its pin number as item data, which lets a selection outlast a rebuilt list. The host
 * owns the window and answers for the plan while it is open.
 */
#include "dialogs/world_view_window.h"

#include <algorithm>

#include "clock/system_zone.h"
#include "clock/world_view_notice.h"
#include "dialogs/framed_static.h"
#include "dialogs/window_frame.h"
#include "platform/core/clock.h"
#include "platform/core/format_directives.h"
#include "platform/core/message_box.h"
#include "platform/core/translation.h"
#include "platform/window/application.h"
#include "platform/window/first_paint.h"
#include "platform/window/gdi.h"
#include "platform/window/screen_areas.h"
#include "platform/window/window_placement.h"
#include "timecalc/time_format.h"

namespace {

// The open World View, for the message-filter hook: a hook procedure has no
// place for a pointer of its own.
TWorldView* g_hooked = nullptr;

constexpr int kStep = 15;       // minutes per step of "Time here"
constexpr int kDaysBefore = 7;  // the day picker's days before today
constexpr int kDaysAfter = 366; // and after it: a year ahead, leap years too
// 7 + 1 + 366 = 374 entries, today among them.
constexpr int kDaysShown = kDaysBefore + 1 + kDaysAfter;
// Columns of a row in dialog units: time, day, difference, night mark, sun; each
// moves right as far as the widest text before it needs.
constexpr int kTabStops[] = {104, 142, 182, 220, 248};
// One more than the stops, since the first column begins at the list's edge.
constexpr int kColumns = static_cast<int>(std::size(kTabStops)) + 1;
// Pixels a column keeps free before the next, and the list's own margins.
constexpr int kColumnGap = 6;
constexpr int kRowMargins = 6;

DayNumber DayOf(const PcClockReading& r) {
    return EncodeDay(static_cast<std::int16_t>(r.day), static_cast<std::int16_t>(r.month),
                     static_cast<std::int16_t>(r.year));
}

// The live clock, the local settings first taken from the system while they follow it.
PcClockReading LiveClock() {
    // Has to run before CurrentLocalSettings is read for the same moment.
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    return now;
}

} // namespace

// Delete and Alt+Up / Alt+Down in the rows, Up and Down in "Time here".
LRESULT TWorldView::KeyHook(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    TWorldView* const view = g_hooked;
    // The hook is called for dialog and menu messages of the whole thread, so keys meant for
    // another window are passed on.
    if (view && msg && GetActiveWindow() == view->HWindow) {
        const HWND focus = GetFocus();
        const bool down = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
        // With Alt held a key arrives as WM_SYSKEYDOWN; this is what tells Alt+Up, which moves a
        // row, from a plain Up.
        const bool alt = msg->message == WM_SYSKEYDOWN;
        const int key = static_cast<int>(msg->wParam);
        if (down && focus == GetDlgItem(view->HWindow, kWorldRowsId)) {
            if (!alt && key == VK_DELETE) {
                view->UnpinSelected();
                return 1;
            }
            if (alt && (key == VK_UP || key == VK_DOWN)) {
                view->MoveSelected(key == VK_UP ? -1 : 1);
                return 1;
            }
        }
        if (down && !alt && focus == GetDlgItem(view->HWindow, kWorldTimeId) &&
            (key == VK_UP || key == VK_DOWN)) {
            // Up means later here, the reverse of the rows, where Up means a lower pin number.
            // Returning 1 marks the key as used, so the dialog does not act on it too.
            view->Step(key == VK_UP ? 1 : -1);
            return 1;
        }
    }
    return CallNextHookEx(view ? view->hook_ : nullptr, code, wParam, lParam);
}

TWorldView::TWorldView(TWindowsObject* parent, WorldViewHost& host)
    : TGreyDlgWindow(parent, kWorldViewTemplateName), host_(host) {
    new TSunkenStatic(this, kWorldHeaderId, 64);
    rows_list_ = new TListBox(this, kWorldRowsId);
    days_ = new TComboBox(this, kWorldDayId, 0);
    OnControl(kWorldTimeId, &TWorldView::HandleTime);
    OnControl(kWorldDayId, &TWorldView::HandleDay);
    OnControl(kWorldLaterId, &TWorldView::HandleButtons);
    OnControl(kWorldEarlierId, &TWorldView::HandleButtons);
    OnControl(kWorldNowId, &TWorldView::HandleButtons);
    OnControl(kWorldUnpinId, &TWorldView::HandleButtons);
    OnMessage(WM_SIZE, &TWorldView::WMSize);
    // The host knows the window from here on, before it has a handle.
    host_.open_ = this;
}

TWorldView::~TWorldView() {
    NotePlace();
    // The hook and the pointer it works through both go before the object does, or the next key
    // would reach a destroyed window.
    if (hook_)
        UnhookWindowsHookEx(hook_);
    if (g_hooked == this)
        g_hooked = nullptr;
    if (host_.open_ == this) {
        host_.open_ = nullptr;
        // Called once open_ is cleared: the host's Plan then answers with nothing, and the watcher
        // falls back to the live clock.
        host_.Changed(); // its plan goes with it
    }
}

void TWorldView::SetupWindow() {
    TGreyDlgWindow::SetupWindow();
    rows_list_->SetTabStops(static_cast<int>(std::size(kTabStops)), kTabStops);
    SendDlgItemMessage(HWindow, kWorldTimeId, EM_LIMITTEXT, 12, 0);
    // TRANSLATORS: what a screen reader says of World View's "+" and "-" buttons.
    SetAccessibleText(GetDlgItem(HWindow, kWorldLaterId), Translated("Later"),
                      Translated("15 minutes later"));
    SetAccessibleText(GetDlgItem(HWindow, kWorldEarlierId), Translated("Earlier"),
                      Translated("15 minutes earlier"));
    hook_ = SetWindowsHookEx(WH_MSGFILTER, KeyHook, GetInstance(), GetCurrentTask());
    g_hooked = this;

    // Every control's place in the template, for growing in height.
    RECT client{};
    GetClientRect(HWindow, &client);
    // Measured before the saved place is applied, as Widen and LayOut count from the template's
    // own size.
    templateHeight_ = client.bottom;
    templateWidth_ = client.right;
    for (int id : {kWorldHeaderId, kWorldRowsId, kWorldTimeLabelId, kWorldTimeId, kWorldLaterId,
                   kWorldEarlierId, kWorldDayLabelId, kWorldDayId, kWorldNowId, kWorldStatusId,
                   kWorldUnpinId, IDCANCEL}) {
        HWND control = GetDlgItem(HWindow, id);
        RECT r{};
        // The day picker keeps the height of its dropped list, not of its field.
        if (id != kWorldDayId ||
            SendMessage(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r)) <= 0)
            GetWindowRect(control, &r);
        POINT topLeft{r.left, r.top};
        ScreenToClient(HWindow, &topLeft);
        layout_.push_back(
            {id,
             {topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top}});
    }
    RECT outer{};
    GetWindowRect(HWindow, &outer);
    const int width = client.right;
    // The least and the greatest width are the same, so the user can change the height alone; the
    // width is left to Widen.
    SetSizeLimits(HWindow, width, templateHeight_, width, 0);

    // The saved place, else beside the clock window.
    int left = outer.left, top = outer.top;
    int height = outer.bottom - outer.top;
    const int outerWidth = outer.right - outer.left;
    const std::vector<RECT> screens = ScreenAreas();
    const WorldViewPlace& saved = host_.view_.Place();
    // A saved height counts only together with a reachable saved corner. With a template height of
    // 300 and 380 saved, the window becomes 80 higher; a smaller saved height changes nothing.
    if (saved.saved && CaptionReachable({saved.left, saved.top}, outerWidth, height, screens)) {
        left = saved.left;
        top = saved.top;
        // The saved height is the client area's; the frame adds what it adds now.
        height += std::max(0, saved.height - templateHeight_);
    } else if (Parent && Parent->HWindow) {
        RECT clock{};
        GetWindowRect(Parent->HWindow, &clock);
        // Eight pixels to the right of the clock if the caption can be reached there; otherwise
        // the corner the window was created with stays.
        if (CaptionReachable({clock.right + 8, clock.top}, outerWidth, height, screens)) {
            left = clock.right + 8;
            top = clock.top;
        }
    }
    const POINT frame = FrameOf(HWindow, Parent ? Parent->HWindow : nullptr);
    // Checked with the size the window will have once framed. If it is 330 high now with a client
    // area of 300, is to be 410, and will get 28 of frame, then 410 - 330 + 300 + 28 = 408 has to
    // fit.
    const POINT corner =
        KeepOnScreen({left, top}, client.right + frame.x,
                     height - (outer.bottom - outer.top) + client.bottom + frame.y, screens);
    MoveWindow(HWindow, corner.x, corner.y, outerWidth, height, true);

    // A notice about the pins comes before the hint for an empty list; with neither, the line is
    // hidden.
    if (const std::string note = WorldPinsNotice(host_.view_); !note.empty()) {
        SetDlgItemText(HWindow, kWorldStatusId, note.c_str());
    } else if (host_.view_.Pins().empty()) {
        SetDlgItemText(HWindow, kWorldStatusId,
                       Translated("Pin places from the clock's window menu."));
    } else {
        ShowWindow(GetDlgItem(HWindow, kWorldStatusId), SW_HIDE);
    }
    // The first picture shows one day of the day box: its list holds the days
    // up to that one now, and the year after it once the rows are painted.
    daysLater_ = true;
    // Refresh, ShowMoment and FillDays run inside this call. While daysLater_ is set, FillDays
    // stops at the day shown: the 7 days before today and today, 8 entries in place of 374.
    GoLive();
    daysLater_ = false;
    if (rows_list_->GetCount() > 0)
        rows_list_->SetSelIndex(0);
    // The box may already be full by the time this runs, if the user reached it first;
    // FillRestOfDays then adds nothing.
    if (daysFilled_ < kDaysShown)
        WhenFirstPainted(rows_list_->HWindow, [this] { FillRestOfDays(); });
}

void TWorldView::Refresh() {
    const LocationBook& book = host_.book_;
    if (!book.List())
        return;
    // Needed with a plan as well: it renews today_ and may update the local settings the plan is
    // worked out with.
    const PcClockReading now = LiveClock();
    today_ = DayOf(now);
    std::vector<WorldRow> rows;
    std::string header;
    if (planned_) {
        const PlannedMoment moment = PlanLocalMoment(day_, minutes_, CurrentLocalSettings());
        rows = host_.view_.Rows(moment.reading, moment.local, book, TimePicture);
        header = WorldViewHeader(moment, TimePicture);
    } else {
        rows = host_.view_.Rows(now, CurrentLocalSettings(), book, TimePicture);
        // While live, day_ and minutes_ follow the clock, so that a step or a chosen day starts
        // from the present time.
        day_ = today_;
        minutes_ = now.hours * 60 + now.minutes;
        // Left out for a planned moment, since Refresh also runs while the user types and would
        // overwrite the unfinished text. PlanAt calls ShowMoment itself.
        ShowMoment();
        header = WorldViewHeader(false, day_, minutes_, TimePicture);
    }
    SetTextIfChanged(kWorldHeaderId, header);
    const bool same =
        rows.size() == rows_.size() && std::equal(rows.begin(), rows.end(), rows_.begin(),
                                                  [](const WorldRow& a, const WorldRow& b) {
                                                      return a.pin == b.pin && a.line == b.line &&
                                                             a.spoken == b.spoken;
                                                  });
    // Told even when no row has changed, because the moment or the pins may have.
    host_.Changed();
    // An unchanged list is not rebuilt. The count matters after the last place is unpinned: rows
    // and rows_ are then both empty and compare equal, yet the list box still holds the old row.
    if (same && rows_list_->GetCount() == static_cast<int>(rows.size()))
        return;
    // Read before ClearList, which takes the item data and the selection with it.
    const int selected = SelectedPin();
    rows_ = std::move(rows);
    rows_list_->ClearList();
    for (const WorldRow& row : rows_) {
        const int at = rows_list_->AddString(row.line.c_str());
        // SelectedPin and SelectPin find their way back to the pin through this number, not
        // through the row's position.
        rows_list_->SetItemData(at, row.pin);
        rows_list_->SetItemName(at, row.spoken.c_str());
    }
    // After the rows are in, as it measures their texts and the list's first item.
    FitColumns();
    SelectPin(selected);
}

std::optional<PlannedMoment> TWorldView::Plan() const {
    if (!planned_)
        return std::nullopt;
    // Worked out at each call and not stored, so a change of the local settings is taken in.
    return PlanLocalMoment(day_, minutes_, CurrentLocalSettings());
}

void TWorldView::NotePlace() {
    if (!HWindow || !IsWindow(HWindow) || IsIconic(HWindow))
        return;
    RECT outer{}, client{};
    GetWindowRect(HWindow, &outer);
    GetClientRect(HWindow, &client);
    // The height is the client area's, without the frame. The width is not kept, since FitColumns
    // finds it from the texts.
    host_.view_.SetPlace({outer.left, outer.top, client.bottom, true});
}

void TWorldView::GoLive() {
    // The day and time need not be set here; Refresh takes them from the clock once planned_ is
    // false.
    planned_ = false;
    Refresh();
}

void TWorldView::PlanAt(DayNumber day, int minutes) {
    // Carries minutes outside the day into its neighbours: -15 becomes 1425, 23:45 of the day
    // before, and 1440 becomes 0:00 of the day after.
    while (minutes < 0) {
        minutes += 24 * 60;
        day = ShiftDate(day, -1);
    }
    while (minutes >= 24 * 60) {
        minutes -= 24 * 60;
        day = ShiftDate(day, 1);
    }
    // A step off the end of the calendar leaves the present moment as it was.
    if (!DayIsValid(day))
        return;
    planned_ = true;
    day_ = day;
    minutes_ = minutes;
    ShowMoment();
    Refresh();
}

void TWorldView::Step(int steps) {
    // From a time between steps, the first step goes to the next quarter hour.
    int m = minutes_;
    // From 10:07, minute 607, a step forward gives (40 + 1) * 15 = 615, 10:15. A step back rounds
    // up first, (607 + 14) / 15 = 41, and gives 40 * 15 = 600, 10:00. From minute 0 a step back
    // gives -15, which PlanAt carries into the day before.
    if (steps > 0)
        m = (m / kStep + steps) * kStep;
    else if (steps < 0)
        m = ((m + kStep - 1) / kStep + steps) * kStep;
    PlanAt(day_, m);
}

void TWorldView::ShowMoment() {
    shownTime_ = FormatTime(TimePicture, static_cast<TimeOfDay>(minutes_) * 60, true);
    beforeTyping_.reset();
    SetTextIfChanged(kWorldTimeId, shownTime_);
    // The list starts anew when the day lies outside its range and, while live, when today has
    // moved on, so that it again begins 7 days before today. A list made for a past day starts 7
    // days before that day.
    if (firstDay_ == InvalidDay || day_ < firstDay_ || day_ >= firstDay_ + kDaysShown ||
        (!planned_ && firstDay_ != ShiftDate(today_, -kDaysBefore)))
        FillDays(ShiftDate(std::min(today_, day_), -kDaysBefore));
    // The day may lie in range but beyond the part filled so far; its entry has to exist before it
    // can be selected.
    if (day_ - firstDay_ >= daysFilled_)
        FillRestOfDays();
    if (days_->GetSelIndex() != day_ - firstDay_)
        days_->SetSelIndex(day_ - firstDay_);
}

// A control is painted again only when its text changes.
void TWorldView::SetTextIfChanged(int id, const std::string& text) {
    char now[80];
    GetDlgItemText(HWindow, id, now, sizeof now);
    if (text != now)
        SetDlgItemText(HWindow, id, text.c_str());
}

void TWorldView::FillDays(DayNumber first) {
    firstDay_ = first;
    days_->ClearList();
    daysFilled_ = 0;
    // An entry's index is its distance from first, so reaching day_ takes one entry more than the
    // difference.
    AddDays(daysLater_ ? std::min(kDaysShown, day_ - first + 1) : kDaysShown);
}

void TWorldView::FillRestOfDays() {
    // Does nothing before the first FillDays has set a start, or when the list is complete, so it
    // can be called freely.
    if (firstDay_ != InvalidDay && daysFilled_ < kDaysShown)
        AddDays(kDaysShown);
}

void TWorldView::AddDays(int until) {
    // Goes on where the last call stopped, which keeps the index equal to the distance from
    // firstDay_ when the list is filled in two goes.
    for (int i = daysFilled_; i < until; ++i) {
        const DayNumber d = ShiftDate(firstDay_, static_cast<std::int16_t>(i));
        std::string text = DayText(d);
        if (d == today_) {
            // TRANSLATORS: today's entry of World View's day list ("Tue 4 Jul 1995").
            text = FillIn(Translated("%s (today)"), {text});
        }
        const int at = days_->AddString(text.c_str());
        days_->SetItemData(at, d);
    }
    daysFilled_ = std::max(daysFilled_, until);
}

int TWorldView::SelectedPin() const {
    const int row = rows_list_->GetSelIndex();
    return row >= 0 ? rows_list_->GetItemData(row) : -1;
}

void TWorldView::SelectPin(int pin) {
    if (pin < 0)
        return;
    const int count = rows_list_->GetCount();
    int best = -1;
    // Takes the last row whose pin number is not above the one wanted, as the rows are expected in
    // pin order. A pin without a row thus falls back to the one before it, or to the first row if
    // there is none.
    for (int i = 0; i < count; ++i)
        if (rows_list_->GetItemData(i) <= pin)
            best = i;
    rows_list_->SetSelIndex(best >= 0 ? best : (count > 0 ? 0 : -1));
}

void TWorldView::UnpinSelected() {
    const int pin = SelectedPin();
    if (pin < 0 || !host_.view_.Remove(pin)) {
        MessageBeep(-1);
        return;
    }
    rows_.clear(); // pin numbers moved: every row again
    Refresh();
    // The place that moved up into the gap is selected. Unpinning the last of three, pin 2, gives
    // min(2, 1) = 1; with none left the result is -1 and SelectPin does nothing.
    SelectPin(std::min(pin, static_cast<int>(host_.view_.Pins().size()) - 1));
}

void TWorldView::MoveSelected(int direction) {
    const int pin = SelectedPin();
    if (pin < 0 || !host_.view_.Move(pin, direction)) {
        MessageBeep(-1);
        return;
    }
    rows_.clear();
    Refresh();
    // Refresh has selected by the old number, which now belongs to the neighbour; the moved place
    // is one further in the direction given.
    SelectPin(pin + direction);
}

void TWorldView::HandleTime(TMessage& msg) {
    // The notification code is in the high word of LParam, where 16-bit Windows packed it in
    // WM_COMMAND.
    const unsigned code = HIWORD(static_cast<std::uint32_t>(msg.LParam));
    if (code == EN_CHANGE) {
        if (!beforeTyping_)
            beforeTyping_ = Moment{planned_, day_, minutes_};
        char text[16];
        GetDlgItemText(HWindow, kWorldTimeId, text, sizeof text);
        const int minutes = ParseTimeOfDay(text);
        // A time half typed plans nothing yet; the rows stay as they were.
        if (minutes >= 0) {
            planned_ = true;
            minutes_ = minutes;
            Refresh();
        }
    } else if (code == EN_KILLFOCUS) {
        // Leaving the field settles the text: a readable time is planned, another is replaced by
        // the moment shown.
        TakeTypedTime();
    }
    DefWndProc(msg);
}

void TWorldView::Ok(TMessage&) {
    // Enter in another control does nothing and never closes the window.
    if (GetFocus() == GetDlgItem(HWindow, kWorldTimeId))
        TakeTypedTime();
}

void TWorldView::TakeTypedTime() {
    char text[16];
    GetDlgItemText(HWindow, kWorldTimeId, text, sizeof text);
    // Without this, passing through the field with Tab would end the live view, because PlanAt
    // sets planned_.
    if (!beforeTyping_ && text == shownTime_)
        return; // nothing typed since the field was given its time
    const int minutes = ParseTimeOfDay(text);
    if (minutes >= 0) {
        PlanAt(day_, minutes);
        return;
    }
    MessageBeep(-1);
    // Changes that could be read while typing have already moved the plan, so the whole moment
    // from before is restored, including whether it was live.
    if (beforeTyping_) {
        planned_ = beforeTyping_->planned;
        day_ = beforeTyping_->day;
        minutes_ = beforeTyping_->minutes;
    }
    ShowMoment();
    Refresh();
}

void TWorldView::FitColumns() {
    HWND list = rows_list_->HWindow;
    // Four horizontal dialog units, mapped to pixels, give the factor between the tab stops' units
    // and the measured text widths.
    RECT unit{0, 0, 4, 0};
    MapDialogRect(HWindow, &unit);
    const int baseX = std::max(1, static_cast<int>(unit.right)); // pixels per 4 dialog units
    int widest[kColumns] = {};
    HDC dc = GetDC(list);
    for (const WorldRow& row : rows_) {
        std::size_t from = 0;
        // A start equal to the line's length is still a column, the empty one after a closing tab.
        // After the last piece, from is past the length and the loop ends.
        for (int column = 0; column < kColumns && from <= row.line.size(); ++column) {
            std::size_t tab = row.line.find('\t', from);
            if (tab == std::string::npos)
                tab = row.line.size();
            const int width = static_cast<int>(
                LOWORD(GetTextExtent(dc, row.line.data() + from, static_cast<int>(tab - from))));
            widest[column] = std::max(widest[column], width);
            from = tab + 1;
        }
    }
    ReleaseDC(list, dc);
    int stops[std::size(kTabStops)];
    int at = 0; // pixels
    for (std::size_t i = 0; i < std::size(kTabStops); ++i) {
        const int fits = at + widest[i] + kColumnGap;
        // Rounded up so that the text cannot run into the stop. With baseX 7 and a first column
        // 190 wide, 196 pixels are needed: (784 + 6) / 7 = 112 units, more than the 104 given, and
        // the next column starts at 112 * 7 / 4 = 196.
        const int units = std::max(kTabStops[i], (fits * 4 + baseX - 1) / baseX);
        stops[i] = units;
        at = units * baseX / 4;
    }
    rows_list_->SetTabStops(static_cast<int>(std::size(stops)), stops);
    RECT row{};
    if (rows_.empty() || SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)) != 0)
        return;
    // The end of the widest line less the room a row has: a last column starting at 360 and 40
    // wide, with 6 of margins in a row of 380, asks for 26 more. A negative result makes the
    // window narrower.
    Widen(at + widest[kColumns - 1] + kRowMargins - (row.right - row.left));
}

// Wider by `pixels` (narrower when negative, never below the template's width),
// no wider than the screen it is on, and moved to stay on it.
void TWorldView::Widen(int pixels) {
    RECT outer{}, client{};
    GetWindowRect(HWindow, &outer);
    GetClientRect(HWindow, &client);
    const POINT frame = FrameOf(HWindow, Parent ? Parent->HWindow : nullptr);
    int width = std::max(templateWidth_, static_cast<int>(client.right) + pixels);
    const std::vector<RECT> screens = ScreenAreas();
    // The screen is the one holding the window's top left corner; if none does, the width is not
    // limited here.
    for (const RECT& s : screens)
        if (outer.left >= s.left && outer.left < s.right && outer.top >= s.top &&
            outer.top < s.bottom)
            width = std::min(width, std::max(templateWidth_, (s.right - s.left) - frame.x));
    if (width == client.right)
        return;
    // The limits pin the width to one value, so they take the new one before the window is moved
    // to it.
    SetSizeLimits(HWindow, width, templateHeight_, width, 0);
    // MoveWindow takes the outer size the window has now, framed or not yet.
    const int outerFrame = (outer.right - outer.left) - client.right;
    const POINT corner =
        KeepOnScreen({outer.left, outer.top}, width + frame.x, client.bottom + frame.y, screens);
    MoveWindow(HWindow, corner.x, corner.y, width + outerFrame, outer.bottom - outer.top, true);
}

void TWorldView::HandleDay(TMessage& msg) {
    const unsigned code = HIWORD(static_cast<std::uint32_t>(msg.LParam));
    // Every day is there before the user reaches the list.
    if (code == CBN_SETFOCUS || code == CBN_DROPDOWN)
        FillRestOfDays();
    // The time shown is kept: choosing a day in the live view plans that day at the present time,
    // and the clock no longer moves it.
    if (code == CBN_SELCHANGE) {
        const int at = days_->GetSelIndex();
        if (at >= 0)
            PlanAt(days_->GetItemData(at), minutes_);
    }
    DefWndProc(msg);
}

void TWorldView::HandleButtons(TMessage& msg) {
    if (HIWORD(static_cast<std::uint32_t>(msg.LParam)) != BN_CLICKED)
        return DefWndProc(msg);
    switch (msg.WParam) {
    case kWorldLaterId:
        Step(1);
        break;
    case kWorldEarlierId:
        Step(-1);
        break;
    case kWorldNowId:
        GoLive();
        break;
    case kWorldUnpinId:
        UnpinSelected();
        break;
    default:
        break;
    }
}

void TWorldView::WMSize(TMessage& msg) {
    // Sizes that arrive before SetupWindow has recorded the layout are left alone.
    if (msg.WParam == SIZE_RESTORED && !layout_.empty())
        LayOut(LOWORD(static_cast<std::uint32_t>(msg.LParam)),
               HIWORD(static_cast<std::uint32_t>(msg.LParam)));
    DefWndProc(msg);
}

// The rows take the height beyond the template's; everything below them moves
// down. The header and the rows take the width beyond it; the buttons at the
// right move with the right edge.
void TWorldView::LayOut(int clientWidth, int clientHeight) {
    // Counted from the template and never negative: a client area of 380 over a template of 300
    // makes the rows 80 higher and moves what is below them down by 80.
    const int grow = std::max(0, clientHeight - templateHeight_);
    const int wider = std::max(0, clientWidth - templateWidth_);
    for (const Placed& p : layout_) {
        const RECT& r = p.rect;
        const int width = r.right - r.left, height = r.bottom - r.top;
        HWND control = GetDlgItem(HWindow, p.id);
        if (p.id == kWorldRowsId)
            MoveWindow(control, r.left, r.top, width + wider, height + grow, true);
        else if (p.id == kWorldHeaderId)
            MoveWindow(control, r.left, r.top, width + wider, height, true);
        else if (p.id == kWorldStatusId) // its notices take the width the buttons leave
            MoveWindow(control, r.left, r.top + grow, width + wider, height, true);
        else if (p.id == kWorldNowId || p.id == kWorldUnpinId || p.id == IDCANCEL)
            MoveWindow(control, r.left + wider, r.top + grow, width, height, true);
        else
            MoveWindow(control, r.left, r.top + grow, width, height, true);
    }
}

WorldViewHost::~WorldViewHost() {
    delete open_; // its destructor clears open_
}

void WorldViewHost::Open(TWindowsObject* parent) {
    if (open_) {
        ShowWindow(open_->HWindow, SW_SHOWNORMAL);
        BringWindowToTop(open_->HWindow);
        return;
    }
    // The window puts itself into open_ when constructed, so nothing needs storing here.
    TWindowsObject* made = GetApplication()->MakeWindow(new TWorldView(parent, *this));
    if (made)
        ShowWindow(made->HWindow, SW_SHOWNORMAL);
}

void WorldViewHost::Refresh() {
    // With no window open the watcher is still told, since Pin comes through here after changing
    // the pins.
    if (open_)
        open_->Refresh();
    else
        Changed();
}

std::optional<PlannedMoment> WorldViewHost::Plan() const {
    // A plan lasts as long as its window; with none open, the live clock counts.
    return open_ ? open_->Plan() : std::nullopt;
}

void WorldViewHost::Changed() const {
    // The watcher is optional, and is taken away again by being set to nullptr.
    if (watcher_)
        watcher_();
}

void WorldViewHost::NotePlace() {
    if (open_)
        open_->NotePlace();
}

bool WorldViewHost::Pin(HWND owner, const char* name, const char* region) {
    // A missing name or region is passed on as empty text. Full is the one result reported as a
    // failure; any other refreshes the rows and returns true.
    if (view_.Add(name ? name : "", region ? region : "") == PinResult::Full) {
        MessageBox(owner, Translated(kWorldPinsFullText), Translated("World View"), MB_OK);
        return false;
    }
    Refresh();
    return true;
}
