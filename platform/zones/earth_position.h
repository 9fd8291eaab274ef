#pragma once
// A point of the Earth's surface, and the distance between two.

#include <algorithm>
#include <cmath>

// Degrees: latitude -90 (south pole) to 90, longitude east of Greenwich -180 to
// 180 (west negative).
struct EarthPosition {
    double latitude = 0;
    double longitude = 0;
};

// The distance between two points along the surface of a sphere of the Earth's
// mean radius, in kilometres (haversine: within half a percent of the ellipsoid).
inline double DistanceKm(EarthPosition a, EarthPosition b) {
    constexpr double kRadian = 3.14159265358979323846 / 180.0;
    constexpr double kEarthRadiusKm = 6371.0;
    const double dLat = (b.latitude - a.latitude) * kRadian;
    const double dLon = (b.longitude - a.longitude) * kRadian;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(a.latitude * kRadian) * std::cos(b.latitude * kRadian) *
                         std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}
