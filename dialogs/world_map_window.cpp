/*
 * Draws a map of the Earth lit for one minute, marks places on it, picks the nearest city at a
 * click and adds that city to the list of locations. Refresh takes the moment from World View's
 * plan or the clock, builds the marks and lights the Earth again when the minute has moved;
 * painting then works from what is stored. SetupWindow must measure the template's controls before
 * the window is sized, because the smallest size and later layouts are worked out from them. The
 * window enters itself in its host when constructed and leaves it when destroyed.
 */
#include "dialogs/world_map_window.h"

#include <algorithm>
#include <cmath>

#include "clock/location_display.h"
#include "clock/system_zone.h"
#include "dialogs/appearance.h"
#include "dialogs/find_city_dialog.h"
#include "dialogs/location_checks.h"
#include "dialogs/map_labels.h"
#include "dialogs/window_frame.h"
#include "locations/city_location.h"
#include "platform/core/clock.h"
#include "platform/core/format_directives.h"
#include "platform/core/message_box.h"
#include "platform/core/translation.h"
#include "platform/window/application.h"
#include "platform/window/screen_areas.h"
#include "platform/window/window_placement.h"
#include "platform/zones/day_night_plan.h"
#include "platform/zones/local_zone_place.h"
#include "platform/zones/map_projection.h"
#include "platform/zones/system_zones.h"
#include "timecalc/time_format.h"

namespace {

// The Earth is lit anew at a size this long after the window's size last changed:
// while the user drags its frame, the last picture is drawn scaled.
constexpr int kRelightTimerId = 1;
constexpr unsigned kRelightDelayMs = 150;
// The smallest map the window may be made to show, window pixels.
constexpr int kSmallestMapWidth = 360;
// Half the width, the shape LayOut gives the map.
constexpr int kSmallestMapHeight = 180;
constexpr int kDotRadius = 4;
constexpr int kLabelGap = 7; // from a dot's centre to its label

// The live clock, the local settings first taken from the system while they follow it.
PcClockReading LiveClock() {
    // Callers ask for CurrentLocalSettings after this returns, so that the reading and the
    // settings belong together.
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    return now;
}

int Width(const RECT& r) {
    return r.right - r.left;
}

int Height(const RECT& r) {
    return r.bottom - r.top;
}

// Device pixels per window pixel of the screen.
double DeviceScale() {
    // 96 dots per inch count as unscaled, so 144 gives 1.5; a screen that reports none gives 1.
    // The screen's DC is borrowed and has to be released.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// A one-pixel black border just inside r. The far sides are drawn at right - 1 and bottom - 1
// because a RECT leaves out its right and bottom edges. The brush found in the DC is put back for
// the caller's next drawing.
void Outline(HDC dc, const RECT& r) {
    const HGDIOBJ before = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    PatBlt(dc, r.left, r.top, Width(r), 1, PATCOPY);
    PatBlt(dc, r.left, r.bottom - 1, Width(r), 1, PATCOPY);
    PatBlt(dc, r.left, r.top, 1, Height(r), PATCOPY);
    PatBlt(dc, r.right - 1, r.top, 1, Height(r), PATCOPY);
    SelectObject(dc, before);
}

} // namespace

TMapPicture::TMapPicture(TWorldMap* map, int resourceId)
    : TSunkenStatic(map, resourceId, 1), map_(map) {
    OnMessage(WM_PAINT, &TMapPicture::WMPaint);
    OnMessage(WM_LBUTTONDOWN, &TMapPicture::WMLButtonDown);
}

void TMapPicture::WMPaint(TMessage&) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(HWindow, &paint);
    map_->PaintMap(dc, paint.rcPaint.right, paint.rcPaint.bottom);
    EndPaint(HWindow, &paint);
    PaintFrame();
}

void TMapPicture::WMLButtonDown(TMessage& msg) {
    // Both halves are signed: a captured mouse can report points left of or above the control, and
    // -1 must arrive as -1, not as 65535, for PickAt to turn it away as out of range.
    map_->PickAt(static_cast<std::int16_t>(LOWORD(static_cast<std::uint64_t>(msg.LParam))),
                 static_cast<std::int16_t>(HIWORD(static_cast<std::uint64_t>(msg.LParam))));
    DefWndProc(msg);
}

// The host learns of the window here, before there is an HWindow, which is why
// WorldMapHost::Refresh tests the handle as well as the pointer.
TWorldMap::TWorldMap(TWindowsObject* parent, WorldMapHost& host)
    : TGreyDlgWindow(parent, kWorldMapTemplateName), host_(host) {
    new TSunkenStatic(this, kMapHeaderId, 64);
    picture_ = new TMapPicture(this, kMapPictureId);
    OnMessage(WM_SIZE, &TWorldMap::WMSize);
    OnMessage(WM_TIMER, &TWorldMap::WMTimer);
    host_.open_ = this;
}

TWorldMap::~TWorldMap() {
    // First, while the handle may still be there; NotePlace does nothing once the window is gone.
    NotePlace();
    if (HWindow)
        KillTimer(HWindow, kRelightTimerId);
    if (host_.open_ == this)
        host_.open_ = nullptr;
}

void TWorldMap::SetupWindow() {
    TGreyDlgWindow::SetupWindow();

    // Every control's place in the template, for growing.
    RECT client{};
    GetClientRect(HWindow, &client);
    // Taken before Place changes the size: LayOut measures growth from this.
    templateClient_ = {client.right, client.bottom};
    // The picture has to stay second in this list, since SmallestClient reads its rectangle as
    // layout_[1].
    for (int id : {kMapHeaderId, kMapPictureId, kMapNearestId, IDOK, kMapUnplacedId,
                   kMapPicturesNoteId, IDCANCEL}) {
        RECT r{};
        GetWindowRect(GetDlgItem(HWindow, id), &r);
        POINT topLeft{r.left, r.top};
        ScreenToClient(HWindow, &topLeft);
        layout_.push_back(
            {id, {topLeft.x, topLeft.y, topLeft.x + Width(r), topLeft.y + Height(r)}});
    }
    const SIZE smallest = SmallestClient();
    SetSizeLimits(HWindow, smallest.cx, smallest.cy, 0, 0);
    Place();
    GetClientRect(HWindow, &client);
    // MoveWindow to the size the window already has brings no WM_SIZE, so the controls are laid
    // out here in any case.
    LayOut(client.right, client.bottom);

    // Both lines start hidden. Refresh shows the first when there are places to name, Relight the
    // second when the pictures could not be loaded.
    ShowWindow(GetDlgItem(HWindow, kMapUnplacedId), SW_HIDE);
    ShowWindow(GetDlgItem(HWindow, kMapPicturesNoteId), SW_HIDE);
    (void)earth_.Load(); // what went wrong is said once the map is lit
    Refresh();
}

SIZE TWorldMap::SmallestClient() const {
    // What the map can give up is taken off the template's client area. With a map 500 wide in a
    // client area of 540, 140 can go and 400 is left; a map already at 360 or less keeps the
    // template's width. Needs layout_ filled.
    const RECT& map = layout_[1].rect;
    return {templateClient_.cx - std::max(0, Width(map) - kSmallestMapWidth),
            templateClient_.cy - std::max(0, Height(map) - kSmallestMapHeight)};
}

// The saved place and size; else the template's size below the clock window,
// shrunk (down to the smallest size) and moved as far as the screen needs.
void TWorldMap::Place() {
    RECT outer{}, client{};
    GetWindowRect(HWindow, &outer);
    GetClientRect(HWindow, &client);
    // MoveWindow takes the outer size the window has now, framed or not yet;
    // the screen holds it with the frame it will have.
    const int nowFrameWidth = Width(outer) - client.right;
    const int nowFrameHeight = Height(outer) - client.bottom;
    const POINT frame = FrameOf(HWindow, Parent ? Parent->HWindow : nullptr);
    const SIZE smallest = SmallestClient();
    const std::vector<RECT> screens = ScreenAreas();
    int width = client.right, height = client.bottom;
    const WorldMapPlace& saved = host_.state_.Place();
    if (saved.saved) {
        // A saved size below the limit is raised to it. When the saved corner turns out to be
        // unreachable, this size is still used and only the position is chosen anew below.
        width = std::max(saved.width, static_cast<int>(smallest.cx));
        height = std::max(saved.height, static_cast<int>(smallest.cy));
        if (CaptionReachable({saved.left, saved.top}, width + frame.x, height + frame.y, screens)) {
            MoveWindow(HWindow, saved.left, saved.top, width + nowFrameWidth,
                       height + nowFrameHeight, true);
            return;
        }
    }
    // Without a clock window to go under, the corner the window has now is the starting point.
    POINT below{outer.left, outer.top};
    if (Parent && Parent->HWindow) {
        RECT clock{};
        GetWindowRect(Parent->HWindow, &clock);
        below = {clock.left, clock.bottom + 8};
    }
    if (!screens.empty()) {
        // The first screen stands in when the point lies on none, as it may when the clock sits at
        // the bottom edge.
        RECT screen = screens.front();
        for (const RECT& s : screens)
            if (below.x >= s.left && below.x < s.right && below.y >= s.top && below.y < s.bottom)
                screen = s;
        // The upper bound is never let below the lower one, which std::clamp requires. With a
        // smallest width of 400 and a frame of 8, a screen 1024 wide allows 1016, while one 320
        // wide gives 400 and not 312.
        width = std::clamp(width, static_cast<int>(smallest.cx),
                           std::max(static_cast<int>(smallest.cx), Width(screen) - frame.x));
        height = std::clamp(height, static_cast<int>(smallest.cy),
                            std::max(static_cast<int>(smallest.cy), Height(screen) - frame.y));
    }
    const POINT corner = KeepOnScreen(below, width + frame.x, height + frame.y, screens);
    MoveWindow(HWindow, corner.x, corner.y, width + nowFrameWidth, height + nowFrameHeight, true);
}

void TWorldMap::Ok(TMessage&) {
    // Nothing here closes the window, so several cities can be added one after another.
    AddPicked();
}

void TWorldMap::Refresh() {
    // Read even when a plan is set, and before asking for it: this may bring the local settings up
    // to date, and the plan is worked out with them.
    const PcClockReading now = LiveClock();
    const std::optional<PlannedMoment> plan = host_.worldView_.Plan();
    reading_ = plan ? plan->reading : now;
    local_ = plan ? plan->local : CurrentLocalSettings();
    SetTextIfChanged(kMapHeaderId, plan ? WorldViewHeader(*plan, TimePicture)
                                        : WorldViewHeader(false, InvalidDay, 0, TimePicture));
    // The light of a whole minute.
    const std::int64_t instant = InstantOf(reading_, local_);
    // Rounds down on both sides of 1970, since % keeps the sign in C++. 125 becomes 120; for -30
    // the remainder is -30, made 30 by the added 60, and the result is -60 where a plain remainder
    // would give 0.
    moment_ = instant - ((instant % 60) + 60) % 60;

    // The PC's own place, looked up again when the system's zone changed.
    const std::string zone = LocalZoneId();
    // homeRead_ marks the first lookup by itself, because home_ may rightly stay empty after one.
    if (!homeRead_ || zone != homeZone_) {
        home_ = SystemHomePlace();
        homeZone_ = zone;
        homeRead_ = true;
    }
    marks_ = WorldMapMarks(reading_, local_, host_.link_.Book(), host_.worldView_.View(), home_,
                           TimePicture);
    const std::string unplaced = UnplacedText(marks_.unplaced);
    SetTextIfChanged(kMapUnplacedId, unplaced);
    ShowWindow(GetDlgItem(HWindow, kMapUnplacedId), unplaced.empty() ? SW_HIDE : SW_SHOWNA);
    // Within the same minute the marks are renewed but the light is kept. A width of 0 means no
    // picture has been composed yet.
    if (moment_ != litMoment_ || earth_.width() == 0)
        Relight();
    // After moment_ is set, so that the picked city's time moves with the map. This also replaces
    // the message AddPicked left in that line.
    ShowPicked();
    InvalidateRect(picture_->HWindow, nullptr, false);
}

SIZE TWorldMap::MapSize() const {
    RECT r{};
    GetClientRect(picture_->HWindow, &r);
    return {r.right, r.bottom};
}

void TWorldMap::Relight() {
    const SIZE size = MapSize();
    const double scale = DeviceScale();
    // Composed in the screen's own pixels: a map 400 window pixels wide at a scale of 1.5 is lit
    // 600 wide. PaintMap still works in the DC's coordinates.
    const int width = static_cast<int>(std::lround(size.cx * scale));
    const int height = static_cast<int>(std::lround(size.cy * scale));
    // Noted even if the map has no room. When nothing was ever composed, the width of 0 makes
    // Refresh and WMSize try again.
    litMoment_ = moment_;
    if (width <= 0 || height <= 0)
        return;
    const DayNightPlan plan(moment_, width, height);
    // One byte of daylight for each pixel. The width is widened before multiplying so that the
    // product is not formed in int, and the buffer is kept for the next minute.
    levels_.resize(static_cast<std::size_t>(width) * height);
    plan.FillDaylight(levels_.data());
    earth_.Compose(width, height, levels_.data(),
                   ColorDisplay ? MapLook::kColour : MapLook::kTwoColour);
    HWND note = GetDlgItem(HWindow, kMapPicturesNoteId);
    const Result pictures = earth_.Load();
    if (pictures.HasError()) {
        // TRANSLATORS: the map drawn in two colours: the package of the pictures,
        // the folder it puts them in, and what went wrong.
        const char* without = Translated("Drawn without pictures of the Earth: they come from the "
                                         "package %s (%s). %s.");
        SetTextIfChanged(kMapPicturesNoteId,
                         FillIn(without, {kEarthPicturesPackage, EarthPicturesDirectory(),
                                          pictures.ErrorString()}));
        ShowWindow(note, SW_SHOWNA);
    }
}

void TWorldMap::PaintMap(HDC dc, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    earth_.Paint(dc, 0, 0, width, height);

    // The labels first, the dots over them.
    std::vector<LabelSpot> spots;
    spots.reserve(marks_.marks.size());
    for (const MapMark& mark : marks_.marks) {
        // Placed with the same width and height the Earth is painted with, so the marks stay over
        // their places at whatever size is drawn.
        const MapPoint at = MapPointOf(mark.position, width, height);
        const std::uint32_t extent =
            GetTextExtent(dc, mark.label.c_str(), static_cast<int>(mark.label.size()));
        // The extra 6 and 2 leave three pixels at either side of the text and one above and below,
        // matching the offsets TextOut is given further down.
        spots.push_back({{static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))},
                         LOWORD(extent) + 6,
                         HIWORD(extent) + 2});
    }
    // The loop below takes the i-th rectangle as the label of the i-th mark, so the spots must be
    // in the order of marks_.marks.
    const std::vector<RECT> labels = PlaceLabels(spots, {0, 0, width, height}, kLabelGap);
    // In the two-colour look no brush is made and a stock one stands in. The handle left at 0 also
    // tells the cleanup at the end that there is nothing to delete.
    const HBRUSH paper = ColorDisplay ? CreateSolidBrush(RGB(255, 255, 225)) : 0;
    const HGDIOBJ before = SelectObject(dc, paper ? paper : GetStockObject(WHITE_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const RECT& r = labels[i];
        SelectObject(dc, paper ? paper : GetStockObject(WHITE_BRUSH));
        PatBlt(dc, r.left, r.top, Width(r), Height(r), PATCOPY);
        Outline(dc, r);
        const std::string& label = marks_.marks[i].label;
        TextOut(dc, r.left + 3, r.top + 1, label.c_str(), static_cast<int>(label.size()));
    }
    const HBRUSH pin = ColorDisplay ? CreateSolidBrush(RGB(220, 30, 30)) : 0;
    const HBRUSH here = ColorDisplay ? CreateSolidBrush(RGB(30, 90, 230)) : 0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const POINT dot = spots[i].dot;
        SelectObject(dc, marks_.marks[i].here ? (here ? here : GetStockObject(BLACK_BRUSH))
                                              : (pin ? pin : GetStockObject(WHITE_BRUSH)));
        // Ellipse leaves out the right and bottom edges, hence the added 1: a dot at 100 covers 96
        // to 104, nine pixels with the centre in the middle.
        Ellipse(dc, dot.x - kDotRadius, dot.y - kDotRadius, dot.x + kDotRadius + 1,
                dot.y + kDotRadius + 1);
    }
    // The city picked: a white ring with a black centre, seen by day and by night.
    if (picked_) {
        const MapPoint at = MapPointOf({picked_->latitude, picked_->longitude}, width, height);
        const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        // Eleven pixels across against a mark's nine, and drawn last, so it shows around a dot at
        // the same place.
        Ellipse(dc, x - 5, y - 5, x + 6, y + 6);
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        PatBlt(dc, x - 1, y - 1, 3, 3, PATCOPY);
    }
    // A brush must not be deleted while it is selected into a DC, so the one found at the start
    // goes back first.
    SelectObject(dc, before);
    for (HBRUSH brush : {paper, pin, here})
        if (brush)
            DeleteObject(brush);
}

void TWorldMap::PickAt(int x, int y) {
    const SIZE size = MapSize();
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy)
        return;
    // The middle of the pixel clicked, not its top left corner: pixel 0 counts as 0.5.
    const EarthPosition where = PositionAt({x + 0.5, y + 0.5}, size.cx, size.cy);
    ResultOf<std::optional<GazetteerCity>> found = NearestCity(where);
    // An earlier pick is dropped, so that Add cannot add a city the window no longer names. An
    // answer without a city gets the same text as a missing list.
    if (found.HasError() || !found.value()) {
        picked_.reset();
        const bool damaged = found.result().Code() == kCityListDamaged;
        SetTextIfChanged(kMapNearestId,
                         Translated(damaged ? kCityListDamagedText : kCityListMissingText));
    } else {
        picked_ = found.release();
        ShowPicked();
    }
    InvalidateRect(picture_->HWindow, nullptr, false);
}

void TWorldMap::ShowPicked() {
    if (picked_)
        SetTextIfChanged(kMapNearestId, NearestCityLine(*picked_, moment_, TimePicture));
}

void TWorldMap::AddPicked() {
    LocationBook& book = host_.link_.Book();
    if (!picked_ || !book.List()) {
        MessageBeep(0); // nothing to add
        return;
    }
    // The city is added as of the live clock, even while the map shows a planned moment.
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    const PcClockReading now = LiveClock();
    const std::int64_t from = InstantOf(now, CurrentLocalSettings());
    const CityAdd add = AddCity(book, *picked_, zones.get(), from);
    switch (add.result) {
    case CityAddResult::Full:
        MessageBox(HWindow, FullDatabaseMessage().c_str(), Translated("World Map"), MB_OK);
        return;
    case CityAddResult::Taken: {
        const char* text = Translated("\"%s\" is the name of another location.");
        MessageBox(HWindow, FillIn(text, {add.name}).c_str(), Translated("World Map"), MB_OK);
        return;
    }
    case CityAddResult::Added:
    case CityAddResult::Existing:
        // Added and Existing go the same way: the search list is refilled with the index AddCity
        // gave, whether or not the location is new.
        host_.link_.RefillSearchList(add.index, kNameFirstEntry);
        host_.link_.UpdateDisplay();
        const char* done = add.result == CityAddResult::Added
                               // TRANSLATORS: the city the map's Add made a location of
                               // the list, or found there.
                               ? Translated("%s is in the list now.")
                               : Translated("%s is in the list already.");
        // Set last, because a Refresh in the course of the updates above would put the city's own
        // line back over it.
        SetTextIfChanged(kMapNearestId, FillIn(done, {add.name}));
        return;
    }
}

void TWorldMap::NotePlace() {
    // A minimized window's rectangles are not those of its normal place; the one noted before is
    // kept.
    if (!HWindow || !IsWindow(HWindow) || IsIconic(HWindow))
        return;
    RECT outer{}, client{};
    GetWindowRect(HWindow, &outer);
    GetClientRect(HWindow, &client);
    // The outer corner but the client area's size, as Place reads them back: the frame may be
    // another one next time and is added then.
    host_.state_.SetPlace({outer.left, outer.top, client.right, client.bottom, true});
}

// A control is painted again only when its text changes.
void TWorldMap::SetTextIfChanged(int id, const std::string& text) {
    char now[512];
    GetDlgItemText(HWindow, id, now, sizeof now);
    if (text != now)
        SetDlgItemText(HWindow, id, text.c_str());
}

void TWorldMap::WMSize(TMessage& msg) {
    // WM_SIZE also comes while the window is being created, before there is a layout, and with no
    // useful size when it is minimized.
    if (msg.WParam == SIZE_RESTORED && !layout_.empty()) {
        const std::uint64_t size = static_cast<std::uint64_t>(msg.LParam);
        LayOut(LOWORD(size), HIWORD(size));
        // With nothing composed there is no picture to scale, so the first is made at once. Later,
        // setting the timer under the same id starts its wait again, and a steady drag lights the
        // Earth once it pauses.
        if (earth_.width() == 0) {
            Relight();
        } else {
            SetTimer(HWindow, kRelightTimerId, kRelightDelayMs, nullptr);
        }
        InvalidateRect(picture_->HWindow, nullptr, false);
    }
    DefWndProc(msg);
}

void TWorldMap::WMTimer(TMessage& msg) {
    if (msg.WParam == kRelightTimerId) {
        // A Windows timer repeats until it is killed; one relight is wanted.
        KillTimer(HWindow, kRelightTimerId);
        Relight();
        InvalidateRect(picture_->HWindow, nullptr, false);
        return;
    }
    DefWndProc(msg);
}

// The map takes the room beyond the template's, keeping its shape (twice as wide
// as high) and centred across; the lines below it widen, the buttons keep to the
// right.
void TWorldMap::LayOut(int clientWidth, int clientHeight) {
    const int dx = clientWidth - templateClient_.cx;
    const int dy = clientHeight - templateClient_.cy;
    for (const Placed& p : layout_) {
        // Places are worked out from the template's rectangles, not the present ones, so rounding
        // does not add up over many resizes.
        const RECT& r = p.rect;
        HWND control = GetDlgItem(HWindow, p.id);
        switch (p.id) {
        case kMapHeaderId:
            MoveWindow(control, r.left, r.top, std::max(1, Width(r) + dx), Height(r), true);
            break;
        case kMapPictureId: {
            const int areaWidth = std::max(2, Width(r) + dx);
            const int areaHeight = std::max(1, Height(r) + dy);
            // The largest even width whose half fits the height. Room of 800 by 300 gives 600 by
            // 300, moved 100 to the right; 501 by 300 gives 500 by 250. The least room of 2 by 1
            // keeps the height from reaching 0.
            const int width = std::min(areaWidth, 2 * areaHeight) & ~1;
            MoveWindow(control, r.left + (areaWidth - width) / 2, r.top, width, width / 2, true);
            break;
        }
        case IDOK:
        case IDCANCEL:
            MoveWindow(control, r.left + dx, r.top + dy, Width(r), Height(r), true);
            break;
        default:
            MoveWindow(control, r.left, r.top + dy, std::max(1, Width(r) + dx), Height(r), true);
            break;
        }
    }
}

WorldMapHost::WorldMapHost(WorldMap& state, ClockWindowLink& link, WorldViewHost& worldView)
    : state_(state), link_(link), worldView_(worldView) {
    // The watcher holds this host's address, so worldView_ has to outlive the host and the
    // destructor has to take the watcher back.
    worldView_.SetWatcher([this] { Refresh(); });
}

WorldMapHost::~WorldMapHost() {
    // Before the window goes, so that no change in World View reaches a host being destroyed.
    worldView_.SetWatcher(nullptr);
    delete open_; // its destructor clears open_
}

void WorldMapHost::Open(TWindowsObject* parent) {
    if (open_) {
        ShowWindow(open_->HWindow, SW_SHOWNORMAL);
        BringWindowToTop(open_->HWindow);
        return;
    }
    // The constructor sets open_, so a second call finds the window without anything being stored
    // here.
    TWindowsObject* made = GetApplication()->MakeWindow(new TWorldMap(parent, *this));
    if (made)
        ShowWindow(made->HWindow, SW_SHOWNORMAL);
}

void WorldMapHost::Refresh() {
    if (open_ && open_->HWindow)
        open_->Refresh();
}

void WorldMapHost::NotePlace() {
    if (open_)
        open_->NotePlace();
}
