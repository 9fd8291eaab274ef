#pragma once
// Pictures held as data: icons as 32-bit ARGB pixels, bitmaps as 4-bit indices
// into the 16-colour standard VGA palette.

#include <cstdint>

struct IconResource {
    const char* name;
    int width, height;
    const std::uint32_t* argb; // width * height pixels, row by row, 0xAARRGGBB
};

struct BitmapResource {
    const char* name;
    int width, height;
    const std::uint8_t* pixels; // width * height palette indices 0..15, row by row from the top
};

// The 16-colour standard VGA palette, 0xRRGGBB (index 7 light grey 192,192,192;
// index 15 white).
extern const std::uint32_t kVgaPalette[16];

// Looked up by name without regard to case; nullptr if none.
const IconResource* FindIconResource(const char* name);
const BitmapResource* FindBitmapResource(const char* name);
