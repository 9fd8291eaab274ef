#pragma once
// The Earth of the world map, as a picture of the equirectangular projection lit
// by the sun: the day picture where it is day, the night picture (the lights of
// the cities) where it is night, the two blended through the twilight. The
// pictures are the system's, Debian's xplanet-images (earth.jpg and night.jpg,
// 2048 x 1024, GPL-2+); they are read once, and decoded and scaled once for each
// size the map is drawn at, never for a repaint.
//
// The 2-colour look, and every look when the pictures are missing or damaged,
// draws the Earth in black and white instead: the day white, the night hatched
// (the twilight hatched thinly), the coasts in black where the day picture could
// be read.
//
// Window thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/result.h"
#include "platform/window/gdi.h"

// Where the pictures are installed, and the package that installs them.
inline constexpr const char* kEarthPicturesDirectory = "/usr/share/xplanet/images";
inline constexpr const char* kEarthPicturesPackage = "xplanet-images";

enum class MapLook {
    kColour,    // the pictures, where there are pictures
    kTwoColour, // black and white
};

// The directory maps read their pictures from: the one a test set, else
// $HORALUX_EARTH_PICTURES (a test's of the whole program), else
// kEarthPicturesDirectory. SetEarthPicturesDirectory(nullptr) ends the test's.
std::string EarthPicturesDirectory();
void SetEarthPicturesDirectory(const char* directory);

class EarthMap {
  public:
    // The pictures earth.jpg and night.jpg of `directory`.
    explicit EarthMap(std::string directory = EarthPicturesDirectory());
    ~EarthMap();
    EarthMap(const EarthMap&) = delete;
    EarthMap& operator=(const EarthMap&) = delete;

    // Reads both files, the first time it is called (later calls give the first
    // answer): a failure names the file and what is wrong with it; the map is
    // then drawn in black and white.
    Result Load();
    bool HasPictures() const;

    // Makes the map `width` x `height` pixels lit by `levels`: one per
    // pixel, row by row, 255 by day to 0 by night (DayNightPlan::FillDaylight).
    // Loads the pictures first if that was not done.
    void Compose(int width, int height, const std::uint8_t* levels, MapLook look);

    int width() const;
    int height() const;
    // Pixel (x, y) of the map last made, 0xRRGGBB; 0 outside it.
    std::uint32_t PixelAt(int x, int y) const;

    // Paints the map last made with its top left corner at (x, y) of `dc`.
    void Paint(HDC dc, int x, int y) const;
    // The same, scaled over `width` x `height` of `dc`: a map made at the
    // screen's own pixels (GetDeviceCaps LOGPIXELSX) is drawn on them.
    void Paint(HDC dc, int x, int y, int width, int height) const;

  private:
    struct Pictures;
    std::unique_ptr<Pictures> p_;
};
