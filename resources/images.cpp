// The palette, the dialog pattern bitmap and the program icon, looked up by name.

#include "resources/images.h"

#include <iterator>

#include "resources/resource_name.h"

// Drawn by draw_orbis_icon.py into orbis_icon_pixels.cpp.
extern const std::uint32_t kOrbisIconPixels[32 * 32];

const std::uint32_t kVgaPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

constexpr std::uint8_t G = 7;  // light grey
constexpr std::uint8_t W = 15; // white

// The dialog surface pattern: light grey with a white dot on every second column
// of every second row, starting at row 1, column 0.
constexpr std::uint8_t kMyBrushPixels[8 * 8] = {
    G, G, G, G, G, G, G, G, //
    W, G, W, G, W, G, W, G, //
    G, G, G, G, G, G, G, G, //
    W, G, W, G, W, G, W, G, //
    G, G, G, G, G, G, G, G, //
    W, G, W, G, W, G, W, G, //
    G, G, G, G, G, G, G, G, //
    W, G, W, G, W, G, W, G, //
};

constexpr BitmapResource kBitmaps[] = {
    {"MY_BRUSH", 8, 8, kMyBrushPixels},
};

const IconResource kIcons[] = {
    {"ORBIS", 32, 32, kOrbisIconPixels},
};

template <typename Resource, std::size_t N>
const Resource* FindByName(const Resource (&table)[N], const char* name) {
    for (const Resource& r : table) {
        if (SameResourceName(r.name, name))
            return &r;
    }
    return nullptr;
}

} // namespace

const IconResource* FindIconResource(const char* name) {
    return FindByName(kIcons, name);
}

const BitmapResource* FindBitmapResource(const char* name) {
    return FindByName(kBitmaps, name);
}
