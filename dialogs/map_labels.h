#pragma once
// Where the labels of the map's marks go: beside each mark's dot, to its right
// where there is room, else to its left, above or below it, on a side where the
// label stays on the map and covers no label placed before it; where no side is
// free, the side that covers least, then the one moved least to stay on the
// map. Marks earlier in the list are placed first and so keep their best side.

#include <vector>

#include "platform/window/window.h"

struct LabelSpot {
    POINT dot; // the mark's centre
    int width; // the label's extent
    int height;
};

// The labels' rectangles, one per spot in their order, inside `bounds`; `gap`
// pixels lie between a dot's centre and its label.
std::vector<RECT> PlaceLabels(const std::vector<LabelSpot>& spots, RECT bounds, int gap);
