#pragma once
// A point of the Earth's surface.

// Degrees: latitude -90 (south pole) to 90, longitude east of Greenwich -180 to
// 180 (west negative).
struct EarthPosition {
    double latitude = 0;
    double longitude = 0;
};
