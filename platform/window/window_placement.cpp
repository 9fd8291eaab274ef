/*
 * Rectangle arithmetic that keeps a window within reach of the user. ReachableCorner asks
 * CaptionReachable about a saved corner and falls back to the default one, while KeepOnScreen
 * shifts a corner by as little as it can. Nothing is stored between calls, and an empty screen
 * list leaves the corner as given.
 */
#include "platform/window/window_placement.h"

#include <algorithm>

namespace {
// Enough of the caption to take hold of: this wide and this tall.
constexpr int kGripWidth = 40;
constexpr int kGripHeight = 8;
constexpr int kCaptionStrip = 24;
} // namespace

bool CaptionReachable(POINT corner, int width, int height, const std::vector<RECT>& screens) {
    if (screens.empty())
        return true;
    const int stripHeight = std::clamp(height, 1, kCaptionStrip);
    const int stripWidth = std::max(width, 1);
    // A window narrower than the grip needs its whole width showing: 20 wide needs 20, not 40. The
    // clamps above keep both needs at 1 or more, so a screen that misses the strip cannot pass.
    const int needWidth = std::min(kGripWidth, stripWidth);
    const int needHeight = std::min(kGripHeight, stripHeight);
    const long left = corner.x, top = corner.y;
    const long right = left + stripWidth, bottom = top + stripHeight;
    for (const RECT& s : screens) {
        long w = std::min<long>(right, s.right) - std::max<long>(left, s.left);
        long h = std::min<long>(bottom, s.bottom) - std::max<long>(top, s.top);
        if (w >= needWidth && h >= needHeight)
            return true;
    }
    return false;
}

POINT ReachableCorner(POINT saved, int width, int height, const std::vector<RECT>& screens) {
    if (CaptionReachable(saved, width, height, screens))
        return saved;
    return {kDefaultWindowLeft, kDefaultWindowTop};
}

POINT KeepOnScreen(POINT corner, int width, int height, const std::vector<RECT>& screens) {
    if (screens.empty())
        return corner;
    const RECT* best = &screens.front();
    // Starting below zero lets the first screen win even when no screen overlaps; ties keep the
    // earlier screen.
    long bestArea = -1;
    for (const RECT& s : screens) {
        const long w = std::min<long>(corner.x + width, s.right) - std::max<long>(corner.x, s.left);
        const long h =
            std::min<long>(corner.y + height, s.bottom) - std::max<long>(corner.y, s.top);
        const long area = w > 0 && h > 0 ? w * h : 0;
        if (area > bestArea) {
            bestArea = area;
            best = &s;
        }
    }
    // The left edge is applied last, so it wins for an oversized window: on a screen 0 to 1000,
    // width 1200 gives min(50, -200) = -200, then 0.
    const long x = std::max<long>(best->left, std::min<long>(corner.x, best->right - width));
    const long y = std::max<long>(best->top, std::min<long>(corner.y, best->bottom - height));
    return {static_cast<int>(x), static_cast<int>(y)};
}
