#include "platform/zones/geonames_record.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/core/cp1252.h"

namespace {

constexpr std::size_t kTexts = 7;

// The width of the framing offsets of a container of `size` bytes.
std::size_t OffsetWidth(std::size_t size) {
    return size <= 0xFF ? 1 : size <= 0xFFFF ? 2 : size <= 0xFFFFFFFF ? 4 : 8;
}

std::size_t Offset(const unsigned char* at, std::size_t width) {
    if (width == 1) // a record of the list is shorter than 256 bytes
        return *at;
    std::size_t value = 0;
    for (std::size_t b = 0; b < width; ++b)
        value |= static_cast<std::size_t>(at[b]) << (8 * b);
    return value;
}

std::size_t Aligned(std::size_t at, std::size_t alignment) {
    return (at + alignment - 1) & ~(alignment - 1);
}

// The number of NULs among the eight ASCII bytes at `at`, or -1 where one of
// them is no ASCII.
int AsciiNuls(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    constexpr std::uint64_t kHigh = 0x8080808080808080, kLow7 = 0x7F7F7F7F7F7F7F7F;
    if ((word & kHigh) != 0)
        return -1;
    // A one in each byte that is a NUL (adding 0x7F to its low seven bits sets
    // the high bit of every other byte), summed by a multiplication into the
    // top byte.
    const std::uint64_t nuls = (~((word & kLow7) + kLow7) & kHigh) >> 7;
    return static_cast<int>((nuls * 0x0101010101010101) >> 56);
}

// Whether `texts` is well-formed UTF-8 holding exactly `nuls` NULs: the texts
// of a record back to back, each ended by its NUL, checked in one pass.
bool AreTexts(std::string_view texts, std::size_t nuls) {
    std::size_t position = 0, found = 0;
    const std::size_t size = texts.size();
    while (position < size) {
        // Most of the list's texts are ASCII: eight bytes at a time, then byte
        // by byte to the next other character.
        for (int n; size - position >= 8 && (n = AsciiNuls(texts.data() + position)) >= 0;
             position += 8)
            found += static_cast<std::size_t>(n);
        for (unsigned char c;
             position < size && (c = static_cast<unsigned char>(texts[position])) < 0x80;
             ++position)
            found += c == 0;
        if (position == size)
            break;
        // A replacement character stands for a fault only where it is not itself
        // in the text: a fault moves one byte on, U+FFFD's own three bytes three.
        const std::size_t start = position;
        if (NextUtf8Character(texts, position) == 0xFFFD && position - start != 3)
            return false;
    }
    return found == nuls;
}

} // namespace

std::optional<GeonamesRecord> ReadGeonamesRecord(std::span<const unsigned char> bytes) {
    const std::size_t size = bytes.size();
    const std::size_t width = OffsetWidth(size);
    if (size < kTexts * width)
        return std::nullopt;
    const std::size_t table = size - kTexts * width;
    const unsigned char* data = bytes.data();

    // Each text runs from the end of the one before to its own end offset, the
    // last byte its NUL, and holds no other.
    std::array<std::string_view, kTexts> texts;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < kTexts; ++i) {
        const std::size_t end = Offset(data + size - (i + 1) * width, width);
        if (end <= begin || end > table || data[end - 1] != '\0')
            return std::nullopt;
        texts[i] = std::string_view(reinterpret_cast<const char*>(data) + begin, end - begin - 1);
        begin = end;
    }
    if (!AreTexts(std::string_view(reinterpret_cast<const char*>(data), begin), kTexts))
        return std::nullopt;

    const std::size_t population = Aligned(begin, 4);
    const std::size_t latitude = Aligned(population + 4, 8);
    const std::size_t longitude = latitude + 8;
    if (longitude + 8 != table)
        return std::nullopt;

    GeonamesRecord r;
    r.id = texts[0];
    r.name = texts[1];
    r.adminCode = texts[2];
    r.state = texts[3];
    r.countryCode = texts[4];
    r.country = texts[5];
    r.zone = texts[6];
    std::memcpy(&r.population, data + population, sizeof r.population);
    std::memcpy(&r.latitude, data + latitude, sizeof r.latitude);
    std::memcpy(&r.longitude, data + longitude, sizeof r.longitude);
    return r;
}
