#pragma once
// The whole Earth on a picture of `width` x `height` pixels in the equirectangular
// projection: longitude -180 at the left edge to 180 at the right, latitude 90 at
// the top edge to -90 at the bottom, degrees spread evenly. Pixel (x, y) covers
// x to x + 1 and y to y + 1; its centre is at (x + 0.5, y + 0.5).

#include "platform/zones/earth_position.h"

// A point of the picture, in pixels from its top left corner.
struct MapPoint {
    double x = 0;
    double y = 0;
};

// Where `p` lies on the picture.
MapPoint MapPointOf(EarthPosition p, int width, int height);

// The position at point `m` of the picture: its longitude taken round the Earth
// into -180 to 180 (the right edge is the left edge's meridian), its latitude
// held to -90 to 90 above and below the picture. A picture of no size gives 0, 0.
EarthPosition PositionAt(MapPoint m, int width, int height);
