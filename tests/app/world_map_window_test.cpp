// The World Map window: opened by F5 or the window menu, the Earth lit for the
// moment shown (the terminator at the solstices and equinoxes, against the sun's
// altitude at each point), the marks of the pinned places and of the PC's own
// place, the places it cannot show, World View's planned moment, the minute
// tick, the city nearest a click and its Add, the 2-colour look, missing
// pictures, growing, and its place kept by a saving close. The pictures are the
// test's own: the day one pure yellow, the night one pure blue, so that each
// pixel of the map says which it shows.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "clock/place_sun.h"
#include "clock/settings.h"
#include "clock/world_map.h"
#include "clock_fixture.h"
#include "dialogs/appearance.h"
#include "dialogs/world_map_window.h"
#include "platform/window/earth_map.h"
#include "platform/window/test_support.h"
#include "platform/zones/map_projection.h"
#include "platform/zones/sun_position.h"
#include "tests/support/fixture_gazetteer.h"

namespace {

constexpr std::uint32_t kDay = 0xFFFF00, kNight = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

std::string UniformPpm(int w, int h, std::uint32_t c) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int i = 0; i < w * h; ++i) {
        s += static_cast<char>(c >> 16);
        s += static_cast<char>((c >> 8) & 0xFF);
        s += static_cast<char>(c & 0xFF);
    }
    return s;
}

class WorldMapWindow : public ClockWindowTest {
  protected:
    void SetUp() override {
        ClockWindowTest::SetUp();
        std::filesystem::create_directory(pictures_);
        std::filesystem::create_directory(empty_);
        dir_.Write("pictures/earth.jpg", UniformPpm(256, 128, kDay));
        dir_.Write("pictures/night.jpg", UniformPpm(256, 128, kNight));
        SetEarthPicturesDirectory(pictures_.c_str());
    }
    void TearDown() override {
        ClockWindowTest::TearDown();
        SetEarthPicturesDirectory(nullptr);
    }
    TWorldMap* Opened() const {
        return window_ && !Closed() ? window_->WorldMapWindow().Opened() : nullptr;
    }
    HWND Map() const { return Opened() ? Opened()->HWindow : nullptr; }
    HWND Item(int id) const { return GetDlgItem(Map(), id); }
    std::string Text(int id) const { return TestSupport::WindowText(Item(id)); }
    void Pin(const char* typed) {
        const LRESULT at = SendMessage(SearchList(), CB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(typed));
        ASSERT_GE(at, 0) << typed;
        SendMessage(SearchList(), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        SysCommand(cm_PinToWorldView);
    }
    // The map's pixel at `where`.
    static std::uint32_t PixelAt(const TestSupport::Picture& map, EarthPosition where) {
        const MapPoint p = MapPointOf(where, map.width, map.height);
        const int x = std::min(map.width - 1, static_cast<int>(p.x));
        const int y = std::min(map.height - 1, static_cast<int>(p.y));
        return map.At(x, y);
    }

    const std::string pictures_ = dir_.File("pictures");
    const std::string empty_ = dir_.File("empty");
};

TEST_F(WorldMapWindow, F5AndTheMenuOpenOneMapAfterWorldViewsCommands) {
    Start();
    HMENU menu = GetSystemMenu(Window(), false);
    int pin = -1, map = -1;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (GetMenuItemID(menu, i) == static_cast<int>(cm_PinToWorldView))
            pin = i;
        if (GetMenuItemID(menu, i) == static_cast<int>(cm_WorldMap))
            map = i;
    }
    ASSERT_GE(pin, 0);
    EXPECT_EQ(map, pin + 1);
    char text[64] = {};
    GetMenuString(menu, cm_WorldMap, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "World &Map...\tF5");

    EXPECT_EQ(Map(), nullptr);
    TestSupport::PressKey(SearchList(), VK_F5);
    TestSupport::ProcessEvents();
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(TestSupport::WindowText(Map()), "World Map");
    EXPECT_EQ(Text(kMapHeaderId), "Now");
    HWND first = Map();
    SysCommand(cm_WorldMap);
    EXPECT_EQ(Map(), first);
    // Escape closes it; the clock goes on.
    SetFocus(Item(IDCANCEL));
    TestSupport::PressKey(Item(IDCANCEL), VK_ESCAPE);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Map(), nullptr);
    EXPECT_FALSE(Closed());
}

// The day is where the sun stands above the horizon, the night where it is more
// than 6 degrees below; between them lies the twilight. Each point of a grid
// over the Earth shows the right picture at 12:00 Greenwich time on the days of
// the solstices and the equinoxes.
TEST_F(WorldMapWindow, TheTerminatorAtTheSolsticesAndEquinoxes) {
    struct Moment {
        const char* what;
        PcClockReading pst;       // the PC on U.S. Pacific standard time
        EarthPosition day, night; // a point on either side that tells the season
    } moments[] = {
        {"June solstice", At(2027, 6, 21, 4, 0), {75, 180}, {-75, 0}},
        {"September equinox", At(2027, 9, 23, 4, 0), {0, 80}, {0, 100}},
        {"December solstice", At(2027, 12, 22, 4, 0), {-75, 180}, {75, 0}},
        {"March equinox", At(2028, 3, 20, 4, 0), {0, -80}, {0, -100}},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        SetTestClock(m.pst);
        Start();
        SysCommand(cm_WorldMap);
        ASSERT_NE(Map(), nullptr);
        const std::int64_t instant = Opened()->Moment();
        const TestSupport::Picture map = TestSupport::Grab(Item(kMapPictureId));
        ASSERT_GT(map.width, 300);
        EXPECT_EQ(map.width, 2 * map.height);
        EXPECT_EQ(PixelAt(map, m.day), kDay);
        EXPECT_EQ(PixelAt(map, m.night), kNight);
        int checked = 0;
        for (double latitude = -82.5; latitude < 90; latitude += 7.5)
            for (double longitude = -175; longitude < 180; longitude += 10) {
                const double altitude = SunAltitude({latitude, longitude}, instant);
                if (altitude > -0.5 && altitude < 0.5)
                    continue; // the pixel's breadth from the horizon
                if (altitude > -6.5 && altitude < -5.5)
                    continue;
                const std::uint32_t expected = altitude >= 0.5    ? kDay
                                               : altitude <= -6.5 ? kNight
                                                                  : 0;
                const std::uint32_t shown = PixelAt(map, {latitude, longitude});
                if (expected) {
                    EXPECT_EQ(shown, expected) << latitude << ", " << longitude << ": " << altitude;
                } else {
                    EXPECT_NE(shown, kDay) << latitude << ", " << longitude << " in the twilight";
                    EXPECT_NE(shown, kNight) << latitude << ", " << longitude << " in the twilight";
                }
                ++checked;
            }
        EXPECT_GT(checked, 700);
    }
}

TEST_F(WorldMapWindow, PinnedPlacesAndThePcsOwnAreMarkedTheOthersListed) {
    ScopedTimeZone berlin("Europe/Berlin");
    SetTestClock(At(2027, 6, 21, 14, 0)); // 12:00 Greenwich time
    Start();
    Locate("Bombay, India", 19.07, 72.88);
    Pin("Bombay");
    Pin("Alabama"); // a state: no point stands for it
    SysCommand(cm_WorldMap);
    ASSERT_NE(Map(), nullptr);
    const MapMarks& marks = Opened()->Marks();
    ASSERT_EQ(marks.marks.size(), 2u);
    EXPECT_TRUE(marks.marks[0].here);
    EXPECT_EQ(marks.marks[0].label, "Berlin (here) 2:00PM");
    EXPECT_NEAR(marks.marks[0].position.latitude, 52.5, 1e-6);
    EXPECT_FALSE(marks.marks[1].here);
    EXPECT_EQ(marks.marks[1].label, "Bombay 5:30PM");
    EXPECT_EQ(Text(kMapUnplacedId), "Not on the map: Alabama, (All Locations)");
    EXPECT_TRUE(IsWindowVisible(Item(kMapUnplacedId)));

    // Each mark is a dot at its place, over the picture.
    const TestSupport::Picture map = TestSupport::Grab(Item(kMapPictureId));
    const MapPoint bombay = MapPointOf({19.07, 72.88}, map.width, map.height);
    const std::uint32_t dot = map.At(static_cast<int>(bombay.x), static_cast<int>(bombay.y));
    EXPECT_NE(dot, kDay);
    EXPECT_NE(dot, kNight);

    // Unpinned, gone from the map; Alabama too, and the line with it.
    data_.worldView.Remove(0);
    data_.worldView.Remove(0);
    window_->WorldViewWindow().Refresh();
    EXPECT_EQ(Opened()->Marks().marks.size(), 1u);
    EXPECT_FALSE(IsWindowVisible(Item(kMapUnplacedId)));
}

TEST_F(WorldMapWindow, ShowsWorldViewsPlannedMomentAndEachNewMinute) {
    Start();
    SysCommand(cm_WorldMap);
    ASSERT_NE(Map(), nullptr);
    const std::int64_t now = Opened()->Moment();
    EXPECT_EQ(now % 60, 0);

    SetTestClock(At(1995, 7, 4, 10, 1));
    SendMessage(Window(), WM_TIMER, kRefreshTimerId, 0);
    EXPECT_EQ(Opened()->Moment(), now + 60);

    SysCommand(cm_WorldView);
    TWorldView* view = window_->WorldViewWindow().Opened();
    ASSERT_NE(view, nullptr);
    view->PlanAt(EncodeDay(4, 7, 1995), 21 * 60);
    EXPECT_EQ(Text(kMapHeaderId), "At 9:00PM Tue here");
    EXPECT_EQ(Opened()->Moment(), now + 11 * 3600);
    view->Step(1);
    EXPECT_EQ(Opened()->Moment(), now + 11 * 3600 + 15 * 60);
    // World View gone, its plan goes: the map is on the clock again.
    delete view;
    TestSupport::ProcessEvents();
    EXPECT_EQ(Text(kMapHeaderId), "Now");
    EXPECT_EQ(Opened()->Moment(), now + 60);
}

TEST_F(WorldMapWindow, AClickShowsTheNearestCityAndAddMakesItALocation) {
    SetTestClock(At(2027, 6, 21, 4, 0)); // 12:00 Greenwich time
    Start();
    SysCommand(cm_WorldMap);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Text(kMapNearestId), "Click the map for the city nearest that point.");
    // Enter with no city picked adds nothing.
    const int before = data_.book.Count();
    SendMessage(Map(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(data_.book.Count(), before);

    RECT r{};
    GetClientRect(Item(kMapPictureId), &r);
    const MapPoint near = MapPointOf({51.8, -0.9}, r.right, r.bottom); // outside London
    TestSupport::ClickAt(Item(kMapPictureId), static_cast<int>(near.x), static_cast<int>(near.y));
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Opened()->Picked().has_value());
    EXPECT_EQ(Text(kMapNearestId), "Nearest city: London, United Kingdom 1:00PM");
    const MapPoint ontario = MapPointOf({43.2, -81.0}, r.right, r.bottom);
    TestSupport::ClickAt(Item(kMapPictureId), static_cast<int>(ontario.x),
                         static_cast<int>(ontario.y));
    TestSupport::ProcessEvents();
    EXPECT_EQ(Text(kMapNearestId), "Nearest city: London, Canada 8:00AM");
    // A built-in row stands for that London already: Add selects it.
    TestSupport::Click(Item(IDOK));
    TestSupport::ProcessEvents();
    EXPECT_EQ(data_.book.Count(), before);
    EXPECT_STREQ(data_.book.At(window_->SelectedLocation())->Name, "London, ON");
    EXPECT_NE(Text(kMapNearestId).find("in the list already"), std::string::npos);
    const MapPoint cologne = MapPointOf({50.9, 7.0}, r.right, r.bottom);
    TestSupport::ClickAt(Item(kMapPictureId), static_cast<int>(cologne.x),
                         static_cast<int>(cologne.y));
    TestSupport::ProcessEvents();
    EXPECT_EQ(Text(kMapNearestId), "Nearest city: Cologne, Germany 2:00PM");

    // Enter is Add (the button the map opens on): the city becomes a
    // location, the clock shows it.
    SetFocus(Item(IDOK));
    TestSupport::PressKey(Map(), VK_RETURN);
    TestSupport::ProcessEvents();
    ASSERT_NE(Map(), nullptr) << "Enter closed the map";
    EXPECT_EQ(data_.book.Count(), before + 1);
    const int added = window_->SelectedLocation();
    ASSERT_GE(added, 0);
    EXPECT_EQ(data_.book.FactsAt(added).zone, "Europe/Berlin");
    EXPECT_NE(Line().find("2:00PM"), std::string::npos) << Line();
    EXPECT_EQ(Text(kMapNearestId).find(data_.book.At(added)->Name), 0u);
    EXPECT_NE(Text(kMapNearestId).find("in the list now"), std::string::npos);
    // The same city again: the location that stands for it, nothing added.
    TestSupport::Click(Item(IDOK));
    TestSupport::ProcessEvents();
    EXPECT_EQ(data_.book.Count(), before + 1);
    EXPECT_NE(Text(kMapNearestId).find("in the list already"), std::string::npos);
}

// A city list whose library ends the process reading it: a click says the list
// is damaged, picks nothing, and the map goes on.
TEST_F(WorldMapWindow, AClickWithADamagedCityListSaysSoAndPicksNothing) {
    ScopedGazetteer damaged(DamagedGazetteerLibrary("missing-data"));
    SetTestClock(At(2027, 6, 21, 4, 0));
    Start();
    SysCommand(cm_WorldMap);
    ASSERT_NE(Map(), nullptr);
    RECT r{};
    GetClientRect(Item(kMapPictureId), &r);
    const MapPoint near = MapPointOf({51.8, -0.9}, r.right, r.bottom);
    TestSupport::ClickAt(Item(kMapPictureId), static_cast<int>(near.x), static_cast<int>(near.y));
    TestSupport::ProcessEvents();
    EXPECT_FALSE(Opened()->Picked().has_value());
    EXPECT_EQ(Text(kMapNearestId), "The city list is damaged (package libgeonames0)");
    const int before = data_.book.Count();
    SendMessage(Map(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(data_.book.Count(), before);
    ASSERT_NE(Map(), nullptr);
}

TEST_F(WorldMapWindow, TheTwoColourLookIsBlackAndWhite) {
    TestSupport::SetScreenColorCountOverride(2);
    SetUpAppearance();
    SetTestClock(At(2027, 6, 21, 4, 0));
    Start();
    SysCommand(cm_WorldMap);
    ASSERT_NE(Map(), nullptr);
    const TestSupport::Picture map = TestSupport::Grab(Item(kMapPictureId));
    TestSupport::SetScreenColorCountOverride(0);
    SetUpAppearance();
    int black = 0;
    for (std::uint32_t c : map.rgb) {
        ASSERT_TRUE(c == kWhite || c == kBlack) << std::hex << c;
        black += c == kBlack;
    }
    EXPECT_GT(black, 0);
    EXPECT_EQ(PixelAt(map, {75, 180}), kWhite); // the polar day
    // The polar night is hatched: black on every fourth diagonal.
    const MapPoint p = MapPointOf({-75, 0}, map.width, map.height);
    int hatched = 0;
    for (int dx = 0; dx < 4; ++dx)
        hatched += map.At(static_cast<int>(p.x) + dx, static_cast<int>(p.y)) == kBlack;
    EXPECT_EQ(hatched, 1);
}

TEST_F(WorldMapWindow, WithoutItsPicturesTheMapIsBlackAndWhiteAndSaysWhereTheyComeFrom) {
    SetEarthPicturesDirectory(empty_.c_str());
    SetTestClock(At(2027, 6, 21, 4, 0));
    Start();
    SysCommand(cm_WorldMap);
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Item(kMapPicturesNoteId)));
    EXPECT_EQ(Text(kMapPicturesNoteId),
              "Drawn without pictures of the Earth: they come from the package xplanet-images (" +
                  empty_ + "). Cannot read " + empty_ + "/earth.jpg: No such file or directory.");
    const TestSupport::Picture map = TestSupport::Grab(Item(kMapPictureId));
    // The sunken frame's top band lies on the control's first two rows, as on
    // every sunken static; below them the Earth.
    for (int y = 2; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            ASSERT_TRUE(map.At(x, y) == kWhite || map.At(x, y) == kBlack)
                << x << ", " << y << ": " << std::hex << map.At(x, y);
    EXPECT_EQ(PixelAt(map, {75, 180}), kWhite);
}

TEST_F(WorldMapWindow, GrowsKeepingTheMapsShapeAndKeepsItsPlaceThroughASavingClose) {
    Start();
    SysCommand(cm_WorldMap);
    ASSERT_NE(Map(), nullptr);
    RECT outer{}, map{};
    GetWindowRect(Map(), &outer);
    GetClientRect(Item(kMapPictureId), &map);
    EXPECT_EQ(map.right, 2 * map.bottom);
    MoveWindow(Map(), outer.left + 10, outer.top + 20, outer.right - outer.left + 300,
               outer.bottom - outer.top + 100, true);
    TestSupport::ProcessEventsFor(300); // the Earth lit again at the new size
    RECT grown{};
    GetClientRect(Item(kMapPictureId), &grown);
    EXPECT_EQ(grown.right, 2 * grown.bottom);
    EXPECT_EQ(grown.bottom, map.bottom + 100);
    EXPECT_EQ(Opened()->Earth().height(), grown.bottom);
    RECT client{};
    GetClientRect(Map(), &client);

    MessageBoxResponder::Answer({IDYES});
    PostMessage(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    const std::string ini = dir_.Read("ORBIS.INI");
    const std::size_t section = ini.find("[WorldMap]\n");
    ASSERT_NE(section, std::string::npos) << ini;
    EXPECT_GT(section, ini.find("LastSelection="));
    EXPECT_NE(ini.find("Width=" + std::to_string(client.right) + "\n", section), std::string::npos);
    EXPECT_NE(ini.find("Height=" + std::to_string(client.bottom) + "\n", section),
              std::string::npos);

    Start();
    TestSupport::PressKey(SearchList(), VK_F5);
    TestSupport::ProcessEvents();
    ASSERT_NE(Map(), nullptr);
    RECT again{};
    GetClientRect(Map(), &again);
    EXPECT_EQ(again.right, client.right);
    EXPECT_EQ(again.bottom, client.bottom);
}

// [WorldMap] in ORBIS.INI: nothing until the map's place was kept; read back
// as written; a size that is no size reads as no place.
TEST(WorldMapSettings, AreWrittenOnlyOnceThereIsAPlaceAndReadBack) {
    ScratchDir dir;
    WorldView pins;
    WorldMap map;
    ASSERT_FALSE(WriteSettings({false, {1, 2, 3, 4}, 0, &pins, &map}).HasError());
    EXPECT_EQ(dir.Read("ORBIS.INI").find("[WorldMap]"), std::string::npos);

    map.SetPlace({-30, 40, 800, 460, true});
    ASSERT_FALSE(WriteSettings({false, {1, 2, 3, 4}, 0, &pins, &map}).HasError());
    const std::string ini = dir.Read("ORBIS.INI");
    EXPECT_NE(ini.find("[WorldMap]\nLeft=-30\nTop=40\nWidth=800\nHeight=460\n"), std::string::npos)
        << ini;
    WorldMap read;
    read.ReadSettings();
    EXPECT_TRUE(read.Place().saved);
    EXPECT_EQ(read.Place().left, -30);
    EXPECT_EQ(read.Place().top, 40);
    EXPECT_EQ(read.Place().width, 800);
    EXPECT_EQ(read.Place().height, 460);

    dir.Write("ORBIS.INI", "[WorldMap]\nLeft=10\nTop=10\nWidth=0\nHeight=300\n");
    read.ReadSettings();
    EXPECT_FALSE(read.Place().saved);
}

} // namespace
