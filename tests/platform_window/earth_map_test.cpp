// The world map's Earth: the day and night pictures combined by the daylight
// levels, scaled to the map's size, the black-and-white look, and the missing and
// damaged pictures. The fixture pictures are small PPM files written here under
// the package's names (the reader goes by the bytes, not the name): a blue sea
// with a green island by day, black with one yellow city by night.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/window/earth_map.h"
#include "tests/support/scratch_dir.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

constexpr std::uint32_t kSea = 0x1040C0, kLand = 0x30A040, kCity = 0xFFE020, kDark = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr int kW = 64, kH = 32;

bool InIsland(int x, int y) {
    return x >= 24 && x < 40 && y >= 8 && y < 24;
}

// A binary PPM of `w` x `h` pixels coloured by `colour`.
template <typename F> std::string Ppm(int w, int h, F colour) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            s += static_cast<char>(c >> 16);
            s += static_cast<char>((c >> 8) & 0xFF);
            s += static_cast<char>(c & 0xFF);
        }
    return s;
}

std::string DayPicture() {
    return Ppm(kW, kH, [](int x, int y) { return InIsland(x, y) ? kLand : kSea; });
}
std::string NightPicture() {
    return Ppm(kW, kH,
               [](int x, int y) { return x >= 30 && x < 34 && y >= 14 && y < 18 ? kCity : kDark; });
}

// Day on the left half, night on the right, and one twilight column at 128.
std::vector<std::uint8_t> HalfLit(int w, int h, int twilightColumn = -1) {
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            levels[static_cast<std::size_t>(y) * w + x] = x == twilightColumn ? 128
                                                          : x < w / 2         ? 255
                                                                              : 0;
    return levels;
}

std::vector<std::uint8_t> Uniform(int w, int h, std::uint8_t level) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, level);
}

class EarthMapTest : public WindowTest {
  protected:
    void WritePictures() {
        dir_.Write("earth.jpg", DayPicture());
        dir_.Write("night.jpg", NightPicture());
    }
    ScratchDir dir_;
};

TEST_F(EarthMapTest, DayAndNightPicturesCombinedByTheDaylight) {
    WritePictures();
    EarthMap map(dir_.Path());
    ASSERT_FALSE(map.Load().HasError()) << map.Load().ErrorString();
    EXPECT_TRUE(map.HasPictures());
    const auto levels = HalfLit(kW, kH, 28);
    map.Compose(kW, kH, levels.data(), MapLook::kColour);
    ASSERT_EQ(map.width(), kW);
    ASSERT_EQ(map.height(), kH);
    EXPECT_EQ(map.PixelAt(2, 2), kSea);    // day, sea
    EXPECT_EQ(map.PixelAt(26, 16), kLand); // day, island
    EXPECT_EQ(map.PixelAt(32, 16), kCity); // night, the city's lights
    EXPECT_EQ(map.PixelAt(50, 2), kDark);  // night, dark
    // The twilight column on the island, half way between day and night.
    const std::uint32_t mixed = map.PixelAt(28, 16);
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 0xA0 * 128 / 255, 1);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 0x40 * 128 / 255, 1);
    EXPECT_EQ(map.PixelAt(-1, 0), 0u);
    EXPECT_EQ(map.PixelAt(kW, 0), 0u);
}

TEST_F(EarthMapTest, ScaledToEachSizeFromPicturesReadOnce) {
    WritePictures();
    EarthMap map(dir_.Path());
    const auto big = Uniform(2 * kW, 2 * kH, 255);
    map.Compose(2 * kW, 2 * kH, big.data(), MapLook::kColour);
    EXPECT_EQ(map.PixelAt(64, 32), kLand);
    EXPECT_EQ(map.PixelAt(4, 4), kSea);
    // The files are read at the first map; later sizes are made from what was read.
    std::filesystem::remove(dir_.File("earth.jpg"));
    std::filesystem::remove(dir_.File("night.jpg"));
    const auto small = Uniform(kW / 2, kH / 2, 255);
    map.Compose(kW / 2, kH / 2, small.data(), MapLook::kColour);
    EXPECT_TRUE(map.HasPictures());
    EXPECT_EQ(map.width(), kW / 2);
    EXPECT_EQ(map.PixelAt(16, 8), kLand);
    EXPECT_EQ(map.PixelAt(1, 1), kSea);
}

// The black-and-white picture: white by day, a diagonal hatch every fourth pixel
// by night and every eighth in the twilight; the coasts in black where there is a
// day picture.
void ExpectBlackAndWhite(const EarthMap& map, bool coasts) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool coast = ((x == 23 || x == 39) && y >= 8 && y < 24) ||
                               ((y == 7 || y == 23) && x >= 24 && x < 40);
            if (coasts && coast) {
                EXPECT_EQ(map.PixelAt(x, y), kBlack) << x << "," << y;
                continue;
            }
            if (coasts && (x == 23 || y == 7 || x == 39 || y == 23))
                continue; // beside a coast
            const int diagonal = (x + y) % 8;
            const bool black = x == 10 ? diagonal == 0 : x >= kW / 2 && diagonal % 4 == 0;
            EXPECT_EQ(map.PixelAt(x, y), black ? kBlack : kWhite) << x << "," << y;
        }
}

TEST_F(EarthMapTest, TwoColourLookIsBlackAndWhiteWithTheCoasts) {
    WritePictures();
    EarthMap map(dir_.Path());
    const auto levels = HalfLit(kW, kH, 10);
    map.Compose(kW, kH, levels.data(), MapLook::kTwoColour);
    ExpectBlackAndWhite(map, true);
}

TEST_F(EarthMapTest, MissingPicturesAreSaidAndTheMapIsBlackAndWhite) {
    EarthMap map(dir_.Path());
    const Result r = map.Load();
    ASSERT_TRUE(r.HasError());
    EXPECT_EQ(r.Error(), ENOENT);
    EXPECT_EQ(r.ErrorString(),
              "Cannot read " + dir_.File("earth.jpg") + ": No such file or directory");
    EXPECT_FALSE(map.HasPictures());
    const auto levels = HalfLit(kW, kH, 10);
    map.Compose(kW, kH, levels.data(), MapLook::kColour);
    ExpectBlackAndWhite(map, false);
    // Only the night picture missing is missing as well.
    dir_.Write("earth.jpg", DayPicture());
    EarthMap half(dir_.Path());
    EXPECT_EQ(half.Load().ErrorString(),
              "Cannot read " + dir_.File("night.jpg") + ": No such file or directory");
}

TEST_F(EarthMapTest, DamagedPicturesAreSaidAndTheMapIsBlackAndWhite) {
    const std::string day = DayPicture();
    struct Case {
        const char* what;
        std::string dayBytes;
        std::string message; // "" where the damage shows only when decoded
    } cases[] = {
        {"not a picture", "these are not the bytes of a picture", "the picture is damaged"},
        {"empty", "", "not a picture of the Earth"},
        {"not twice as wide as high", Ppm(40, 32, [](int, int) { return kSea; }),
         "not a picture of the whole Earth"},
        {"cut short after its header", day.substr(0, day.size() / 3), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.Write("earth.jpg", c.dayBytes);
        dir_.Write("night.jpg", NightPicture());
        EarthMap map(dir_.Path());
        const Result r = map.Load();
        if (!c.message.empty()) {
            ASSERT_TRUE(r.HasError());
            EXPECT_EQ(r.ErrorString(), "Cannot read " + dir_.File("earth.jpg") + ": " + c.message);
        }
        const auto levels = HalfLit(kW, kH, 10);
        map.Compose(kW, kH, levels.data(), MapLook::kColour);
        EXPECT_FALSE(map.HasPictures());
        ExpectBlackAndWhite(map, false);
    }
}

TEST_F(EarthMapTest, NothingToMakeForAMapOfNoSize) {
    WritePictures();
    EarthMap map(dir_.Path());
    const auto levels = Uniform(kW, kH, 255);
    map.Compose(0, kH, levels.data(), MapLook::kColour);
    EXPECT_EQ(map.width(), 0);
    EXPECT_EQ(map.PixelAt(0, 0), 0u);
    map.Compose(kW, kH, nullptr, MapLook::kColour);
    EXPECT_EQ(map.width(), 0);
}

// Paints the map at its client area's corner.
class MapStatic : public TStatic {
  public:
    MapStatic(TWindowsObject* parent, int id, const EarthMap* map)
        : TStatic(parent, id, 0), map_(map) {
        OnMessage(WM_PAINT, &MapStatic::Paint);
    }
    void Paint(TMessage& msg) {
        DefWndProc(msg);
        HDC dc = GetDC(HWindow);
        map_->Paint(dc, 0, 0);
        ReleaseDC(HWindow, dc);
    }

  private:
    const EarthMap* map_;
};

class MapDialog : public TDlgWindow {
  public:
    explicit MapDialog(const EarthMap* map) : TDlgWindow(nullptr, "TESTFULL") {
        new MapStatic(this, kText, map);
    }
};

TEST_F(EarthMapTest, PaintsIntoAWindow) {
    WritePictures();
    EarthMap map(dir_.Path());
    const auto levels = HalfLit(kW, kH);
    map.Compose(kW, kH, levels.data(), MapLook::kColour);
    auto* w = Open(new MapDialog(&map));
    const HWND text = GetDlgItem(w->HWindow, kText);
    POINT origin{0, 0};
    ClientToScreen(text, &origin);
    ScreenToClient(w->HWindow, &origin);
    const TestSupport::Picture picture = TestSupport::Grab(w->HWindow);
    ASSERT_GT(picture.width, origin.x + 2);
    EXPECT_EQ(picture.At(origin.x + 1, origin.y + 1), kSea);
    RECT r;
    GetClientRect(text, &r);
    if (r.right > 30 && r.bottom > 16) {
        EXPECT_EQ(picture.At(origin.x + 26, origin.y + 10), kLand);
    }
}

} // namespace
