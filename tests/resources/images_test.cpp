// The dialog pattern bitmap, the palette it indexes and the program icon.

#include <gtest/gtest.h>

#include <cstdint>

#include "resources/images.h"

namespace {

// Turns palette indexes into colours and checks the pictures built from them, along with the icon
// and the lookups by name. Pixels are stored row by row, one index each, so (2, 1) in an 8-wide
// bitmap is element 10.
std::uint32_t BitmapRgb(const BitmapResource& b, int x, int y) {
    return kVgaPalette[b.pixels[y * b.width + x] & 0x0F];
}

TEST(MyBrush, IsLightGreyWithWhiteOnOddRowsAtEvenColumns) {
    const BitmapResource* b = FindBitmapResource("MY_BRUSH");
    ASSERT_NE(b, nullptr);
    // The size is settled first, because the loops below use 8 as both limit and row length.
    ASSERT_EQ(b->width, 8);
    ASSERT_EQ(b->height, 8);
    int white = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE("x " + std::to_string(x) + " y " + std::to_string(y));
            // Checks the raw index, since BitmapRgb masks it to four bits and would show 23 as
            // colour 7.
            ASSERT_LE(b->pixels[y * 8 + x], 15);
            // Rows 1, 3, 5, 7 and columns 0, 2, 4, 6 give 4 x 4 = 16 dots.
            const bool dot = (y % 2 == 1) && (x % 2 == 0);
            EXPECT_EQ(BitmapRgb(*b, x, y), dot ? 0xFFFFFFu : 0xC0C0C0u);
            white += dot;
        }
    }
    EXPECT_EQ(white, 16); // one pixel in four
}

TEST(VgaPalette, HasTheStandardGreysAndPrimaries) {
    EXPECT_EQ(kVgaPalette[0], 0x000000u);
    EXPECT_EQ(kVgaPalette[7], 0xC0C0C0u);
    EXPECT_EQ(kVgaPalette[8], 0x808080u);
    EXPECT_EQ(kVgaPalette[15], 0xFFFFFFu);
    // Sixteen different colours.
    for (int i = 0; i < 16; ++i)
        for (int j = i + 1; j < 16; ++j)
            EXPECT_NE(kVgaPalette[i], kVgaPalette[j]) << i << " " << j;
}

// Icons and bitmaps are looked up separately, so a name known to one must give null from the
// other.
TEST(ResourceLookup, FindsPicturesByNameInAnyCase) {
    struct Case {
        const char* name;
        bool icon, bitmap;
    };
    const Case cases[] = {
        {"ORBIS", true, false},      {"orbis", true, false},    {"Orbis", true, false},
        {"MY_BRUSH", false, true},   {"my_brush", false, true}, {"My_Brush", false, true},
        {"MY_BRUSHX", false, false}, {"ORB", false, false},     {"", false, false},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(FindIconResource(c.name) != nullptr, c.icon);
        EXPECT_EQ(FindBitmapResource(c.name) != nullptr, c.bitmap);
    }
}

TEST(OrbisIcon, IsAnOpaqueRoundPictureOnATransparentSquare) {
    const IconResource* icon = FindIconResource("ORBIS");
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->width, 32);
    ASSERT_EQ(icon->height, 32);
    ASSERT_NE(icon->argb, nullptr);
    // The top byte of each pixel is its alpha, 0 for transparent and 255 for solid.
    auto alpha = [&](int x, int y) { return icon->argb[y * 32 + x] >> 24; };
    // The corners show the window behind the icon; the globe and the dial are solid.
    EXPECT_EQ(alpha(0, 0), 0u);
    EXPECT_EQ(alpha(31, 0), 0u);
    EXPECT_EQ(alpha(0, 31), 0u);
    EXPECT_EQ(alpha(13, 13), 255u); // inside the globe
    EXPECT_EQ(alpha(22, 22), 255u); // the clock's centre
    // Counts only fully solid pixels; partly transparent ones are left out. The total must lie
    // between 342 and 1023 of the 1024.
    int opaque = 0;
    for (int i = 0; i < 32 * 32; ++i)
        opaque += (icon->argb[i] >> 24) == 255;
    EXPECT_GT(opaque, 32 * 32 / 3);
    EXPECT_LT(opaque, 32 * 32);
}

} // namespace
