#pragma once
// How the sun lights the Earth at an instant, for a map of the equirectangular
// projection (map_projection.h): each pixel, by its centre, is in the day (the
// sun's centre above the true horizon: the terminator is the great circle 90
// degrees from the sub-solar point), in the twilight (the sun down to 6 degrees
// below: civil twilight) or in the night.
//
// Each row of the map is one parallel, where the day is one stretch of longitude
// centred on the sub-solar meridian, and the twilight a wider one round it: the
// plan keeps the stretches' half widths per row, so that finding a pixel's light
// costs a subtraction and two comparisons.

#include <cstdint>
#include <vector>

#include "platform/zones/earth_position.h"

enum class Light : std::uint8_t { kNight, kTwilight, kDay };

// The sun's depression at the night's edge, degrees.
inline constexpr double kTwilightDepth = 6;

class DayNightPlan {
  public:
    DayNightPlan() = default;
    // The plan for `utc` (seconds since 1970-01-01 00:00 UTC) on a map of
    // `width` x `height` pixels; an empty plan for a map of no size.
    DayNightPlan(std::int64_t utc, int width, int height);
    // The same for the sun standing at the zenith of `subsolar`.
    DayNightPlan(EarthPosition subsolar, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    EarthPosition subsolar() const { return subsolar_; }

    // The light of pixel (x, y); night outside the map.
    Light At(int x, int y) const;

    // How light pixel (x, y) is: 1 by day, 0 by night, in the twilight the share
    // of the way the sun is from 6 degrees below the horizon up to it.
    double Daylight(int x, int y) const;

    // The half widths (pixels) of row y's day and of its day with the twilight
    // round the sub-solar meridian: 0 where there is none, half the width or more
    // where it goes round the whole parallel.
    double DayHalfWidth(int y) const;
    double TwilightHalfWidth(int y) const;

    // Every pixel's Daylight as a level, 255 by day to 0 by night, row by row
    // into `levels` (width x height of them).
    void FillDaylight(std::uint8_t* levels) const;

    // The column, in pixels, of the sub-solar meridian.
    double SubsolarColumn() const { return subsolarColumn_; }

  private:
    struct Row {
        double day = 0, twilight = 0; // half widths, pixels
        double a = 0, b = 0;          // sine of the sun's altitude = a + b cos(hour angle)
    };
    // The distance in pixels from pixel column x's centre to the sub-solar
    // meridian, the short way round: 0 to width / 2.
    double Distance(int x) const;
    // The share of light in the twilight at `distance` pixels from the sub-solar
    // meridian on row `r`.
    double TwilightLight(const Row& r, double distance) const;

    int width_ = 0, height_ = 0;
    EarthPosition subsolar_;
    double subsolarColumn_ = 0;
    std::vector<Row> rows_;
};
