// The clock window from construction to destruction: loading in its fixed order,
// set-up, the responses to its messages, and the save question at close.
#include "app/clock_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/clock_commands.h"
#include "app/dialog_launchers.h"
#include "app/publisher_notice.h"
#include "clock/clock_data.h"
#include "clock/first_start_preload.h"
#include "clock/help_topics.h"
#include "clock/location_display.h"
#include "clock/saving_close.h"
#include "clock/settings.h"
#include "clock/system_zone.h"
#include "dialogs/framed_static.h"
#include "locations/database_file.h"
#include "locations/location_files.h"
#include "locations/zone_links_file.h"
#include "platform/core/ascii_case.h"
#include "platform/core/clock.h"
#include "platform/core/format_directives.h"
#include "platform/core/message_box.h"
#include "platform/core/translation.h"
#include "platform/window/application.h"
#include "platform/window/first_paint.h"
#include "platform/window/help.h"
#include "platform/window/screen_areas.h"
#include "platform/window/window_placement.h"
#include "platform/window/winini_watch.h"
#include "platform/zones/zone_clock.h"
#include "timecalc/time_format.h"

HHOOK HookHandle = nullptr;
HOOKPROC HookProcInstance = nullptr;
HWND MainWindowHandle = nullptr;
int LastMinute = 0;

namespace {

HINSTANCE Instance() {
    TApplication* app = GetApplication();
    return app ? app->hInstance : GetInstance();
}

// "Intl" in any case of its ASCII letters.
bool IsIntlSection(const char* section) {
    return section && EqualIgnoringCase(section, "intl");
}

} // namespace

TClockWindow::TClockWindow(TWindowsObject* parent, ClockData& data)
    : TGreyDlgWindow(parent, kClockTemplateName), data_(data),
      worldView_(data.worldView, data.book), worldMap_(data.worldMap, *this, worldView_) {
    // Stream types, the database (else the built-in list), the zone table, the
    // settings and the time picture, as the command line loads them too. A
    // database that gives no list is replaced by the built-in one without a word.
    (void)LoadClockData(data_);
    ComboBox = new TComboBox(this, kSearchListId, kSearchTextLength);
    new TSunkenStatic(this, kDisplayLineId, 25);
    new TRaisedStatic(this, kInstructionId, 25);

    OnMessage(WM_SYSCOMMAND, &TClockWindow::WMSysCommand);
    OnMessage(WM_WININICHANGE, &TClockWindow::WMWinIniChange);
    OnMessage(WM_SIZE, &TClockWindow::WMSize);
    OnMessage(WM_TIMER, &TClockWindow::WMTimer);
    OnMessage(wm_ShowNotice, &TClockWindow::WMShowNotice);
    OnControl(kSearchListId, &TClockWindow::HandleSearchList);
    OnMessage(wm_ExitWhenShown, &TClockWindow::WMExitWhenShown);
    OnMessage(wm_ShowLinksNotice, &TClockWindow::WMShowLinksNotice);
    OnMessage(wm_FirstStartPlaces, &TClockWindow::WMFirstStartPlaces);
    OnMessage(wm_RowPlaces, &TClockWindow::WMRowPlaces);
}

TClockWindow::~TClockWindow() {
    if (HookHandle)
        UnhookWindowsHookEx(HookHandle);
    HookHandle = nullptr;
    if (HookProcInstance)
        FreeProcInstance(HookProcInstance);
    HookProcInstance = nullptr;
    if (HWindow)
        KillTimer(HWindow, kRefreshTimerId);
    if (MainWindowHandle == HWindow)
        MainWindowHandle = nullptr;
}

const char* TClockWindow::GetClassName() {
    return kClockClassName;
}

void TClockWindow::GetWindowClass(WNDCLASS& windowClass) {
    TGreyDlgWindow::GetWindowClass(windowClass);
    windowClass.hIcon = LoadIcon(Instance(), kClockIconName);
}

void TClockWindow::SetupWindow() {
    TGreyDlgWindow::SetupWindow(); // binds 101, 102, 103; limits 101 to 39 characters
    // The search text meets names of code page 1252: a character outside it could
    // match nothing, so the field beeps and drops it.
    RefuseUnstorableInput(ComboBox->HWindow, true);
    // A reader calls the field by a short name; the instruction above it is what
    // it says when asked for more.
    char instruction[256] = {};
    GetDlgItemText(HWindow, kInstructionId, instruction, sizeof instruction);
    // TRANSLATORS: the name a screen reader gives the clock window's search field.
    SetAccessibleText(ComboBox->HWindow, Translated("Search"), instruction);
    // The save question, the publisher notice: the time stays in view meanwhile.
    KeepInViewOfMessageBoxes(GetDlgItem(HWindow, kDisplayLineId));

    HookProcInstance = MakeProcInstance(MsgFilterHook, Instance());
    HookHandle = SetWindowsHookEx(WH_MSGFILTER, HookProcInstance, Instance(), GetCurrentTask());
    MainWindowHandle = HWindow;

    HMENU menu = GetSystemMenu(HWindow, false);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, cm_SelectTimeZone,
               // TRANSLATORS: the clock's items of its window menu, below Restore,
               // Minimize and Close; "&" marks the letter that chooses the item,
               // unique within the menu, and the text after a tab is the item's
               // key, kept as it is.
               TranslatedIn("window menu", "S&elect Time Zone..."));
    AppendMenu(menu, MF_STRING | (SystemZone ? MF_CHECKED : 0), cm_FollowSystemZone,
               TranslatedIn("window menu", "&Follow System Time Zone"));
    // Following the zones' rules needs zone data; without it every location keeps
    // its stored rule and the item is greyed.
    AppendMenu(menu,
               MF_STRING | (SystemRules ? MF_CHECKED : 0) | (ZoneDataAvailable() ? 0 : MF_GRAYED),
               cm_FollowSystemRules, TranslatedIn("window menu", "Follow S&ystem Rules"));
    AppendMenu(menu, MF_STRING, cm_EditDatabase,
               TranslatedIn("window menu", "A&dd/Edit Database..."));
    AppendMenu(menu, MF_STRING, cm_UpdateFromSystemZones,
               TranslatedIn("window menu", "&Update From System Zones..."));
    // The text after a tab is the item's key, shown at the menu's right edge.
    AppendMenu(menu, MF_STRING, cm_FindCity, TranslatedIn("window menu", "Find C&ity...\tF3"));
    AppendMenu(menu, MF_STRING, cm_AlwaysOnTop, TranslatedIn("window menu", "A&lways On Top"));
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, cm_WorldView, TranslatedIn("window menu", "&World View...\tF4"));
    AppendMenu(menu, MF_STRING, cm_PinToWorldView,
               TranslatedIn("window menu", "&Pin to World View"));
    AppendMenu(menu, MF_STRING, cm_WorldMap, TranslatedIn("window menu", "World &Map...\tF5"));
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, cm_Help, TranslatedIn("window menu", "&Help\tF1"));
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, cm_About, TranslatedIn("window menu", "&About"));

    CompleteClockData(data_); // the database may still be on its way
    if (!FirstStartPlacesDue(data_))
        EndFirstStartPlaces(); // a process making them works for nobody
    FillSearchList(nullptr);
    SetTimer(HWindow, kRefreshTimerId, kRefreshTimerPeriodMs, nullptr);
    if (LastSelection >= 0 && LastSelection < ComboBox->GetCount())
        ComboBox->SetSelIndex(LastSelection);

    ShowWindow(HWindow, SW_HIDE);
    PlaceWindow();

    // The list sends no focus notification at start, so the line is filled here.
    UpdateDisplay();
    SayRulesNotice();
    ReportFirstPaint(GetDlgItem(HWindow, kDisplayLineId));
    if (!ZoneLinksNotice(data_.zoneLinks, ZoneLinksPath(kDatabaseFileName)).empty())
        PostMessage(HWindow, wm_ShowLinksNotice, 0, 0);
    // The first start's places wait for the first picture (a minimised window's
    // WM_SIZE).
    if (FirstStartPlacesDue(data_)) {
        HWND window = HWindow;
        WhenFirstPainted(GetDlgItem(HWindow, kDisplayLineId),
                         [window] { PostMessage(window, wm_FirstStartPlaces, 0, 0); });
    } else if (RowPlacesDue(data_)) {
        // So do the places of an older list's rows, which the sun's times need.
        HWND window = HWindow;
        WhenFirstPainted(GetDlgItem(HWindow, kDisplayLineId),
                         [window] { PostMessage(window, wm_RowPlaces, 0, 0); });
    }
}

bool TClockWindow::JoinFirstStartPlaces(bool wait) {
    if (!FirstStartPlacesDue(data_))
        return true;
    std::vector<FirstStartPlace> places;
    const PreloadedPlaces preloaded = TakePreloadedPlaces(&places, wait);
    if (preloaded == PreloadedPlaces::Working)
        return false;
    // What the line shows now: the location of the selected entry, unless the
    // user has typed a text of their own since, which stays.
    const int selection = ComboBox->GetSelIndex();
    const TLocation* shown = data_.book.At(SelectedLocation());
    const std::optional<SearchEntryForm> form = SelectedEntryForm();
    char typed[kSearchTextLength] = {};
    ComboBox->GetText(typed, kSearchTextLength);
    std::string entry;
    if (selection >= 0) {
        entry.assign(static_cast<std::size_t>(std::max(0, ComboBox->GetStringLen(selection))) + 1,
                     '\0');
        entry.resize(
            static_cast<std::size_t>(std::max(0, ComboBox->GetString(entry.data(), selection))));
    }
    if (preloaded == PreloadedPlaces::Failed)
        ForgoFirstStartPlaces(data_); // the rows stay as they are
    else
        CompleteFirstStartPlaces(data_, preloaded == PreloadedPlaces::Ready ? &places : nullptr);
    if (typed[0] != '\0' && typed != entry) {
        FillSearchList(nullptr);
        worldView_.Refresh();
        ComboBox->SetSelIndex(ComboBox->FindString(typed, -1));
        ComboBox->SetText(typed);
    } else {
        const TLocationCollection* list = data_.book.List();
        RefillSearchList(shown && list ? list->IndexOf(shown) : -1, form);
    }
    UpdateDisplay();
    return true;
}

void TClockWindow::WMFirstStartPlaces(TMessage&) {
    if (!JoinFirstStartPlaces(false))
        SetTimer(HWindow, kPlacesTimerId, kPlacesTimerPeriodMs, nullptr);
}

void TClockWindow::WMRowPlaces(TMessage&) {
    if (RowPlacesDue(data_) && LearnRowPlaces(data_) > 0)
        worldView_.Refresh(); // World View's rows and the map's dots gain the sun
}

void TClockWindow::SayRulesNotice() {
    if (!SystemRulesNoticeDue)
        return;
    char text[256] = {};
    GetDlgItemText(HWindow, kInstructionId, text, sizeof text);
    instruction_ = text;
    SetDlgItemText(HWindow, kInstructionId, Translated(kSystemRulesNotice));
    SystemRulesNoticeDue = false;
    SystemRulesNoticeSaid = true;
}

// A saved position moves the window there (keeping the template's size), or to
// the default corner when the saved one lies on no screen. An all-zero rectangle
// means it was saved minimised: it starts minimised.
void TClockWindow::PlaceWindow() {
    if (WindowRect.AllZero()) {
        ShowWindow(HWindow, SW_SHOWMINIMIZED);
    } else {
        RECT outer{};
        GetWindowRect(HWindow, &outer);
        int width = outer.right - outer.left;
        int height = outer.bottom - outer.top;
        POINT corner =
            ReachableCorner({WindowRect.left, WindowRect.top}, width, height, ScreenAreas());
        MoveWindow(HWindow, corner.x, corner.y, width, height, true);
    }
    // Applied in the minimised case too, so that the check mark and the window
    // always agree with WinOnTop.
    if (WinOnTop) {
        SetWindowPos(HWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        CheckMenuItem(GetSystemMenu(HWindow, false), cm_AlwaysOnTop, MF_BYCOMMAND | MF_CHECKED);
    }
}

bool TClockWindow::CanClose() {
    JoinFirstStartPlaces(true);
    int answer = MessageBox(HWindow, Translated("Save edits and settings?"),
                            Translated("Save Current Session"), MB_YESNOCANCEL);
    if (answer == IDYES) {
        SaveSession();
        return true;
    }
    // Anything but Yes or No (Cancel, or a box that could not be shown) keeps the
    // window open.
    return answer == IDNO;
}

// The settings, then the database with its zone links; a file that cannot be
// written is said in a box, and the close goes on all the same. A links file
// that could not be read at start is replaced only when the user says so.
void TClockWindow::SaveSession() {
    SettingsSnapshot now;
    HWND window = MainWindowHandle ? MainWindowHandle : HWindow;
    now.minimised = IsIconic(window);
    RECT outer{};
    GetWindowRect(window, &outer);
    now.outer = {static_cast<std::int16_t>(outer.left), static_cast<std::int16_t>(outer.top),
                 static_cast<std::int16_t>(outer.right), static_cast<std::int16_t>(outer.bottom)};
    now.selection = ComboBox->GetSelIndex();
    worldView_.NotePlace();
    worldMap_.NotePlace();
    UnreadableLinks unreadable = UnreadableLinks::Keep;
    if (data_.book.List() && ZoneLinksUnreadable(kDatabaseFileName)) {
        // TRANSLATORS: the links file's name, then the name it is kept under.
        const std::string question =
            FillIn(Translated("%s could not be read when Horalux started. Replace it with the "
                              "zone links in use now? The file is kept as %s first."),
                   {ZoneLinksPath(kDatabaseFileName), ZoneLinksBackupPath(kDatabaseFileName)});
        if (MessageBox(HWindow, question.c_str(), "", MB_YESNO) == IDYES)
            unreadable = UnreadableLinks::Replace;
    }
    const SavingClose saved = SaveClosingSession(data_, now, unreadable);
    if (saved.settings.HasError())
        MessageBox(HWindow, SettingsSaveErrorText(saved.settings).c_str(), "", MB_OK);
    if (saved.locations.HasError())
        MessageBox(HWindow, LocationSaveErrorText(saved.locations).c_str(), "", MB_OK);
}

// Problems of the zone links beside the database, told once the window is up.
void TClockWindow::WMShowLinksNotice(TMessage&) {
    const std::string notice = ZoneLinksNotice(data_.zoneLinks, ZoneLinksPath(kDatabaseFileName));
    if (!notice.empty())
        MessageBox(HWindow, notice.c_str(), "", MB_OK);
}

void TClockWindow::Ok(TMessage& msg) {
    JoinFirstStartPlaces(true);
    char text[kSearchTextLength] = {};
    ComboBox->GetText(text, kSearchTextLength);
    // Closing on a text that found nothing serves nobody: look among the cities.
    if (text[0] != '\0' && ComboBox->FindString(text, -1) < 0) {
        FindCity(text);
        return;
    }
    TGreyDlgWindow::Ok(msg);
}

void TClockWindow::FindCity(const char* text) {
    RunCitySearch(this, *this, text);
}

void TClockWindow::HandleSearchList(TMessage& msg) {
    if (HIWORD(static_cast<std::uint32_t>(msg.LParam)) == CBN_EDITCHANGE)
        SelectWholeName();
    UpdateDisplay();
    DefWndProc(msg);
}

void TClockWindow::WMSize(TMessage& msg) {
    if (msg.WParam == SIZE_MINIMIZED) {
        // A window started minimised draws no line: the places come now.
        if (FirstStartPlacesDue(data_))
            PostMessage(HWindow, wm_FirstStartPlaces, 0, 0);
        UpdateDisplay();
    } else if (msg.WParam == SIZE_RESTORED) {
        SetCaption(kClockCaption);
        // The line still holds the two-line minimised form; show the sentence again
        // rather than a name without its time.
        UpdateDisplay();
    }
    DefWndProc(msg);
}

void TClockWindow::WMTimer(TMessage& msg) {
    if (msg.WParam == kPlacesTimerId) {
        if (JoinFirstStartPlaces(false))
            KillTimer(HWindow, kPlacesTimerId);
        DefWndProc(msg);
        return;
    }
    PcClockReading now = ReadPcClock();
    if (now.minutes != LastMinute) {
        UpdateDisplay();
        worldView_.Refresh(); // the map hears of it too
        LastMinute = now.minutes;
    }
    DefWndProc(msg);
}

void TClockWindow::WMWinIniChange(TMessage& msg) {
    if (IsIntlSection(WinIniChangedSection(msg.LParam))) {
        MessageBeep(-1);
        LoadTimeFormat();
        TimePicture = BuildTimePicture();
        UpdateDisplay();
    }
    DefWndProc(msg);
}

void TClockWindow::WMSysCommand(TMessage& msg) {
    // Every command meets the whole list.
    JoinFirstStartPlaces(true);
    switch (msg.WParam) {
    case cm_SelectTimeZone:
        SelectTimeZone();
        DefWndProc(msg);
        break;
    case cm_FollowSystemZone:
        ToggleFollowSystemZone();
        break;
    case cm_FollowSystemRules:
        ToggleFollowSystemRules();
        break;
    case cm_About:
        RunAboutDialog(this);
        break;
    case cm_EditDatabase:
        RunLocationEditor(this, *this);
        break;
    case cm_UpdateFromSystemZones:
        RunSystemZoneUpdate(this, *this);
        break;
    case cm_AlwaysOnTop:
        ToggleAlwaysOnTop();
        break;
    case cm_FindCity:
        FindCity("");
        break;
    case cm_WorldView:
        worldView_.Open(this);
        break;
    case cm_PinToWorldView:
        PinShownLocation();
        break;
    case cm_WorldMap:
        worldMap_.Open(this);
        break;
    case cm_Help:
        WinHelp(HWindow, kHelpFileName, HELP_INDEX, 1);
        DefWndProc(msg);
        break;
    default:
        DefWndProc(msg);
        break;
    }
}

// The dialog shows the values in force and keeps what the user toggles in it while
// it is open: following pauses until it closes. OK ends following.
void TClockWindow::SelectTimeZone() {
    FollowSystemZone(ReadPcClock());
    zoneDialogOpen_ = true;
    RunZoneDialog(this);
    zoneDialogOpen_ = false;
    CheckMenuItem(GetSystemMenu(HWindow, false), cm_FollowSystemZone,
                  MF_BYCOMMAND | (SystemZone ? MF_CHECKED : MF_UNCHECKED));
    UpdateDisplay();
}

// Turning following off keeps the values it last took, brought up to the clock's
// present reading, as the user's own settings.
void TClockWindow::ToggleFollowSystemZone() {
    if (SystemZone) {
        FollowSystemZone(ReadPcClock());
        SystemZone = false;
    } else {
        SystemZone = true;
    }
    CheckMenuItem(GetSystemMenu(HWindow, false), cm_FollowSystemZone,
                  MF_BYCOMMAND | (SystemZone ? MF_CHECKED : MF_UNCHECKED));
    UpdateDisplay();
}

void TClockWindow::ToggleFollowSystemRules() {
    SystemRules = !SystemRules;
    CheckMenuItem(GetSystemMenu(HWindow, false), cm_FollowSystemRules,
                  MF_BYCOMMAND | (SystemRules ? MF_CHECKED : MF_UNCHECKED));
    // The notice has been heeded: the instruction comes back.
    if (!instruction_.empty()) {
        SetDlgItemText(HWindow, kInstructionId, instruction_.c_str());
        instruction_.clear();
    }
    UpdateDisplay();
}

// The location on the display line joins World View; with none shown, a beep.
void TClockWindow::PinShownLocation() {
    const int index = SelectedLocation();
    if (!data_.book.At(index)) {
        MessageBeep(-1);
        return;
    }
    PinToWorldView(HWindow, index);
}

bool TClockWindow::PinToWorldView(HWND owner, int index) {
    const TLocation* location = data_.book.At(index);
    return location && worldView_.Pin(owner, location->Name, location->Region);
}

void TClockWindow::ToggleAlwaysOnTop() {
    HMENU menu = GetSystemMenu(HWindow, false);
    const unsigned flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (WinOnTop) {
        SetWindowPos(HWindow, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
        CheckMenuItem(menu, cm_AlwaysOnTop, MF_BYCOMMAND | MF_UNCHECKED);
        WinOnTop = false;
    } else {
        SetWindowPos(HWindow, HWND_TOPMOST, 0, 0, 0, 0, flags);
        CheckMenuItem(menu, cm_AlwaysOnTop, MF_BYCOMMAND | MF_CHECKED);
        WinOnTop = true;
    }
}

void TClockWindow::WMExitWhenShown(TMessage&) {
    // A measured start ends with what it would hold had it gone on.
    JoinFirstStartPlaces(true);
    UpdateWindow(HWindow);
    ShutDownWindow();
}

void TClockWindow::WMShowNotice(TMessage&) {
    MessageBox(HWindow, Translated(kPublisherNotice), kPublisherName, MB_OK);
}

LRESULT MsgFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg) {
        // Key-down and key-up of the keypad's multiply key both count; the second
        // goes to the notice box itself, which ignores it.
        if (GetKeyState(VK_CONTROL) < 0 && msg->wParam == static_cast<WPARAM>(VK_MULTIPLY)) {
            SendMessage(GetActiveWindow(), wm_ShowNotice, reinterpret_cast<WPARAM>(msg->hwnd), 0);
            return 1;
        }
        if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_F1) &&
            GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0) {
            // The clock window's help is the contents page; every other window
            // of the program is asked for its own topic.
            HWND active = GetActiveWindow();
            if (active && active == MainWindowHandle)
                SendMessage(active, WM_SYSCOMMAND, cm_Help, 0);
            else
                SendMessage(active, WM_HELP, 0, 0);
            return 1;
        }
        if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_F3) &&
            MainWindowHandle && GetActiveWindow() == MainWindowHandle) {
            SendMessage(MainWindowHandle, WM_SYSCOMMAND, cm_FindCity, 0);
            return 1;
        }
        // F4 opens World View from the clock window.
        if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_F4) &&
            GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0 && MainWindowHandle &&
            GetActiveWindow() == MainWindowHandle) {
            SendMessage(MainWindowHandle, WM_SYSCOMMAND, cm_WorldView, 0);
            return 1;
        }
        // F5 opens the world map from the clock window.
        if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_F5) &&
            GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0 && MainWindowHandle &&
            GetActiveWindow() == MainWindowHandle) {
            SendMessage(MainWindowHandle, WM_SYSCOMMAND, cm_WorldMap, 0);
            return 1;
        }
    }
    return CallNextHookEx(HookHandle, code, wParam, lParam);
}
