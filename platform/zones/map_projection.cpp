/*
 * Two linear conversions, degrees to pixels and back; only the way back wraps and clamps.
 */
#include "platform/zones/map_projection.h"

#include <cmath>

MapPoint MapPointOf(EarthPosition p, int width, int height) {
    return {(p.longitude + 180) / 360 * width, (90 - p.latitude) / 180 * height};
}

EarthPosition PositionAt(MapPoint m, int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    double longitude = std::fmod(m.x / width * 360, 360.0);
    // fmod keeps the sign: x = -1 on a 360-wide picture gives -1, then 359, so longitude 179.
    if (longitude < 0)
        longitude += 360;
    const double latitude = 90 - m.y / height * 180;
    return {std::fmax(-90.0, std::fmin(90.0, latitude)), longitude - 180};
}
