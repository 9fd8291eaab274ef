#include "dialogs/world_view_window.h"

#include <algorithm>

#include "clock/system_zone.h"
#include "dialogs/framed_static.h"
#include "platform/core/clock.h"
#include "platform/core/message_box.h"
#include "platform/window/application.h"
#include "platform/window/screen_areas.h"
#include "platform/window/window_placement.h"
#include "timecalc/time_format.h"

namespace {

// The open World View, for the message-filter hook: a hook procedure has no
// place for a pointer of its own.
TWorldView* g_hooked = nullptr;

constexpr int kStep = 15;          // minutes per step of "Time here"
constexpr int kDaysBefore = 7;     // the day picker's days before today
constexpr int kDaysShown = 7 + 60; // and in all
// Columns of a row in dialog units: time, day, difference, night mark.
constexpr int kTabStops[] = {104, 142, 182, 220};

DayNumber DayOf(const PcClockReading& r) {
    return EncodeDay(static_cast<std::int16_t>(r.day), static_cast<std::int16_t>(r.month),
                     static_cast<std::int16_t>(r.year));
}

// The live clock, the local settings first taken from the system while they follow it.
PcClockReading LiveClock() {
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    return now;
}

} // namespace

// Delete and Alt+Up / Alt+Down in the rows, Up and Down in "Time here".
LRESULT TWorldView::KeyHook(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    TWorldView* const view = g_hooked;
    if (view && msg && GetActiveWindow() == view->HWindow) {
        const HWND focus = GetFocus();
        const bool down = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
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
    host_.open_ = this;
}

TWorldView::~TWorldView() {
    NotePlace();
    if (hook_)
        UnhookWindowsHookEx(hook_);
    if (g_hooked == this)
        g_hooked = nullptr;
    if (host_.open_ == this)
        host_.open_ = nullptr;
}

void TWorldView::SetupWindow() {
    TGreyDlgWindow::SetupWindow();
    rows_list_->SetTabStops(static_cast<int>(std::size(kTabStops)), kTabStops);
    SendDlgItemMessage(HWindow, kWorldTimeId, EM_LIMITTEXT, 12, 0);
    SetAccessibleText(GetDlgItem(HWindow, kWorldLaterId), "Later", "15 minutes later");
    SetAccessibleText(GetDlgItem(HWindow, kWorldEarlierId), "Earlier", "15 minutes earlier");
    hook_ = SetWindowsHookEx(WH_MSGFILTER, KeyHook, GetInstance(), GetCurrentTask());
    g_hooked = this;

    // Every control's place in the template, for growing in height.
    RECT client{};
    GetClientRect(HWindow, &client);
    templateHeight_ = client.bottom;
    for (int id :
         {kWorldRowsId, kWorldTimeLabelId, kWorldTimeId, kWorldLaterId, kWorldEarlierId,
          kWorldDayLabelId, kWorldDayId, kWorldNowId, kWorldStatusId, kWorldUnpinId, IDCANCEL}) {
        HWND control = GetDlgItem(HWindow, id);
        RECT r{};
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
    SetSizeLimits(HWindow, width, templateHeight_, width, 0);

    // The saved place, else beside the clock window.
    int left = outer.left, top = outer.top;
    int height = outer.bottom - outer.top;
    const int outerWidth = outer.right - outer.left;
    const std::vector<RECT> screens = ScreenAreas();
    const WorldViewPlace& saved = host_.view_.Place();
    if (saved.saved && CaptionReachable({saved.left, saved.top}, outerWidth, height, screens)) {
        left = saved.left;
        top = saved.top;
        // The saved height is the client area's; the frame adds what it adds now.
        height += std::max(0, saved.height - templateHeight_);
    } else if (Parent && Parent->HWindow) {
        RECT clock{};
        GetWindowRect(Parent->HWindow, &clock);
        if (CaptionReachable({clock.right + 8, clock.top}, outerWidth, height, screens)) {
            left = clock.right + 8;
            top = clock.top;
        }
    }
    MoveWindow(HWindow, left, top, outerWidth, height, true);

    const int dropped = host_.view_.Dropped();
    if (dropped > 0) {
        const std::string note =
            dropped == 1 ? std::string("1 pinned place is no longer in the list and was dropped.")
                         : std::to_string(dropped) +
                               " pinned places are no longer in the list and were dropped.";
        SetDlgItemText(HWindow, kWorldStatusId, note.c_str());
    } else if (host_.view_.Pins().empty()) {
        SetDlgItemText(HWindow, kWorldStatusId, "Pin places from the clock's window menu.");
    } else {
        ShowWindow(GetDlgItem(HWindow, kWorldStatusId), SW_HIDE);
    }
    GoLive();
    if (rows_list_->GetCount() > 0)
        rows_list_->SetSelIndex(0);
}

void TWorldView::Refresh() {
    const LocationBook& book = host_.book_;
    if (!book.List())
        return;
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
        day_ = today_;
        minutes_ = now.hours * 60 + now.minutes;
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
    if (same && rows_list_->GetCount() == static_cast<int>(rows.size()))
        return;
    const int selected = SelectedPin();
    rows_ = std::move(rows);
    rows_list_->ClearList();
    for (const WorldRow& row : rows_) {
        const int at = rows_list_->AddString(row.line.c_str());
        rows_list_->SetItemData(at, row.pin);
        rows_list_->SetItemName(at, row.spoken.c_str());
    }
    SelectPin(selected);
}

void TWorldView::NotePlace() {
    if (!HWindow || !IsWindow(HWindow) || IsIconic(HWindow))
        return;
    RECT outer{}, client{};
    GetWindowRect(HWindow, &outer);
    GetClientRect(HWindow, &client);
    host_.view_.SetPlace({outer.left, outer.top, client.bottom, true});
}

void TWorldView::GoLive() {
    planned_ = false;
    Refresh();
}

void TWorldView::PlanAt(DayNumber day, int minutes) {
    while (minutes < 0) {
        minutes += 24 * 60;
        day = ShiftDate(day, -1);
    }
    while (minutes >= 24 * 60) {
        minutes -= 24 * 60;
        day = ShiftDate(day, 1);
    }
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
    if (steps > 0)
        m = (m / kStep + steps) * kStep;
    else if (steps < 0)
        m = ((m + kStep - 1) / kStep + steps) * kStep;
    PlanAt(day_, m);
}

void TWorldView::ShowMoment() {
    SetTextIfChanged(kWorldTimeId,
                     FormatTime(TimePicture, static_cast<TimeOfDay>(minutes_) * 60, true));
    if (firstDay_ == InvalidDay || day_ < firstDay_ || day_ >= firstDay_ + kDaysShown ||
        (!planned_ && firstDay_ != ShiftDate(today_, -kDaysBefore)))
        FillDays(ShiftDate(std::min(today_, day_), -kDaysBefore));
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
    for (int i = 0; i < kDaysShown; ++i) {
        const DayNumber d = ShiftDate(first, static_cast<std::int16_t>(i));
        std::string text = DayText(d);
        if (d == today_)
            text += " (today)";
        const int at = days_->AddString(text.c_str());
        days_->SetItemData(at, d);
    }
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
    SelectPin(pin + direction);
}

void TWorldView::HandleTime(TMessage& msg) {
    if (HIWORD(static_cast<std::uint32_t>(msg.LParam)) == EN_CHANGE) {
        char text[16];
        GetDlgItemText(HWindow, kWorldTimeId, text, sizeof text);
        const int minutes = ParseTimeOfDay(text);
        // A time half typed plans nothing yet; the rows stay as they were.
        if (minutes >= 0) {
            planned_ = true;
            minutes_ = minutes;
            Refresh();
        }
    }
    DefWndProc(msg);
}

void TWorldView::HandleDay(TMessage& msg) {
    if (HIWORD(static_cast<std::uint32_t>(msg.LParam)) == CBN_SELCHANGE) {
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
    if (msg.WParam == SIZE_RESTORED && !layout_.empty())
        LayOut(HIWORD(static_cast<std::uint32_t>(msg.LParam)));
    DefWndProc(msg);
}

// The rows take the height beyond the template's; everything below them moves down.
void TWorldView::LayOut(int clientHeight) {
    const int grow = std::max(0, clientHeight - templateHeight_);
    for (const Placed& p : layout_) {
        const RECT& r = p.rect;
        const int width = r.right - r.left, height = r.bottom - r.top;
        if (p.id == kWorldRowsId)
            MoveWindow(GetDlgItem(HWindow, p.id), r.left, r.top, width, height + grow, true);
        else
            MoveWindow(GetDlgItem(HWindow, p.id), r.left, r.top + grow, width, height, true);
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
    TWindowsObject* made = GetApplication()->MakeWindow(new TWorldView(parent, *this));
    if (made)
        ShowWindow(made->HWindow, SW_SHOWNORMAL);
}

void WorldViewHost::Refresh() {
    if (open_)
        open_->Refresh();
}

void WorldViewHost::NotePlace() {
    if (open_)
        open_->NotePlace();
}

bool WorldViewHost::Pin(HWND owner, const char* name, const char* region) {
    if (view_.Add(name ? name : "", region ? region : "") == PinResult::Full) {
        MessageBox(owner, kWorldPinsFullText, "World View", MB_OK);
        return false;
    }
    Refresh();
    return true;
}
