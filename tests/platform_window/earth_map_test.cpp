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

// A JPEG picture of 16 x 8 pixels all of the sea's colour, as an image tool
// writes it (ImageMagick, quality 90): the package's pictures are JPEGs.
const unsigned char kTinyJpeg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03,
    0x03, 0x03, 0x03, 0x04, 0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07,
    0x07, 0x06, 0x08, 0x0c, 0x0a, 0x0c, 0x0c, 0x0b, 0x0a, 0x0b, 0x0b, 0x0d, 0x0e, 0x12, 0x10, 0x0d,
    0x0e, 0x11, 0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10, 0x11, 0x13, 0x14, 0x15, 0x15, 0x15, 0x0c, 0x0f,
    0x17, 0x18, 0x16, 0x14, 0x18, 0x12, 0x14, 0x15, 0x14, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x03, 0x04,
    0x04, 0x05, 0x04, 0x05, 0x09, 0x05, 0x05, 0x09, 0x14, 0x0d, 0x0b, 0x0d, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0xff, 0xc0,
    0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x10, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
    0x01, 0xff, 0xc4, 0x00, 0x15, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0xff, 0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4,
    0x00, 0x16, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x07, 0x08, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c,
    0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x95, 0x1b, 0x01, 0x24, 0x01, 0xff,
    0xd9};

std::string TinyJpeg() {
    return std::string(reinterpret_cast<const char*>(kTinyJpeg), sizeof kTinyJpeg);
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
        // A JPEG decoder fills out what is missing in grey, and says nothing.
        {"a JPEG cut short", TinyJpeg().substr(0, 200), "the picture is damaged"},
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

TEST_F(EarthMapTest, AJpegPictureWholeIsRead) {
    dir_.Write("earth.jpg", TinyJpeg());
    dir_.Write("night.jpg", TinyJpeg() + std::string(8, '\0')); // padded after its end
    EarthMap map(dir_.Path());
    ASSERT_FALSE(map.Load().HasError()) << map.Load().ErrorString();
    const auto levels = Uniform(16, 8, 255);
    map.Compose(16, 8, levels.data(), MapLook::kColour);
    ASSERT_TRUE(map.HasPictures());
    const std::uint32_t c = map.PixelAt(8, 4);
    EXPECT_NEAR(static_cast<int>(c >> 16), kSea >> 16, 3);
    EXPECT_NEAR(static_cast<int>((c >> 8) & 0xFF), (kSea >> 8) & 0xFF, 3);
    EXPECT_NEAR(static_cast<int>(c & 0xFF), kSea & 0xFF, 3);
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
