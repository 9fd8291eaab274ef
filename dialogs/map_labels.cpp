/*
 * Places each label in turn on one of four sides of its dot, choosing by cost. A side's cost is
 * the distance it must move to stay within the bounds plus a heavy charge for the area it covers
 * of labels already placed. Placed labels never move again, so the order of the spots matters.
 */
#include "dialogs/map_labels.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The shared area in pixels; rectangles that only touch give 0.
int Overlap(const RECT& a, const RECT& b) {
    const int w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// `r` moved the least way onto `bounds` (its top left corner first where it is
// larger).
RECT Kept(RECT r, const RECT& bounds) {
    // With bounds ending at 100, a label from 90 to 130 moves by -30 to 60..100.
    const int dx = r.right > bounds.right ? bounds.right - r.right : 0;
    const int dy = r.bottom > bounds.bottom ? bounds.bottom - r.bottom : 0;
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    const int ex = r.left < bounds.left ? bounds.left - r.left : 0;
    const int ey = r.top < bounds.top ? bounds.top - r.top : 0;
    return {r.left + ex, r.top + ey, r.right + ex, r.bottom + ey};
}

} // namespace

std::vector<RECT> PlaceLabels(const std::vector<LabelSpot>& spots, RECT bounds, int gap) {
    std::vector<RECT> placed;
    placed.reserve(spots.size());
    for (const LabelSpot& s : spots) {
        const int x = s.dot.x, y = s.dot.y, w = s.width, h = s.height;
        const RECT sides[] = {
            {x + gap, y - h / 2, x + gap + w, y - h / 2 + h}, // right
            {x - gap - w, y - h / 2, x - gap, y - h / 2 + h}, // left
            {x - w / 2, y - gap - h, x - w / 2 + w, y - gap}, // above
            {x - w / 2, y + gap, x - w / 2 + w, y + gap + h}, // below
        };
        RECT best = Kept(sides[0], bounds);
        long long least = LLONG_MAX;
        for (const RECT& side : sides) {
            const RECT r = Kept(side, bounds);
            // Covering another label costs more than any move onto the map.
            long long cost = std::abs(r.left - side.left) + std::abs(r.top - side.top);
            for (const RECT& other : placed)
                cost += 1000LL * Overlap(r, other);
            // Strictly less, so on a tie the side listed earlier wins.
            if (cost < least) {
                least = cost;
                best = r;
            }
            // No later side can beat a cost of 0.
            if (cost == 0)
                break;
        }
        placed.push_back(best);
    }
    return placed;
}
