#include "platform/zones/geonames_record.h"

#include <array>
#include <cstring>

#include "platform/core/cp1252.h"

namespace {

constexpr std::size_t kTexts = 7;

// The width of the framing offsets of a container of `size` bytes.
std::size_t OffsetWidth(std::size_t size) {
    return size <= 0xFF ? 1 : size <= 0xFFFF ? 2 : size <= 0xFFFFFFFF ? 4 : 8;
}

std::size_t Offset(const unsigned char* at, std::size_t width) {
    std::size_t value = 0;
    for (std::size_t b = 0; b < width; ++b)
        value |= static_cast<std::size_t>(at[b]) << (8 * b);
    return value;
}

std::size_t Aligned(std::size_t at, std::size_t alignment) {
    return (at + alignment - 1) & ~(alignment - 1);
}

// Whether `text` is well-formed UTF-8 without a NUL.
bool IsText(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[position]);
        if (lead == 0)
            return false;
        if (lead < 0x80) {
            ++position;
            continue;
        }
        // A replacement character stands for a fault only where it is not itself
        // in the text: a fault moves one byte on, U+FFFD's own three bytes three.
        const std::size_t start = position;
        if (NextUtf8Character(text, position) == 0xFFFD && position - start != 3)
            return false;
    }
    return true;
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
    // last byte its NUL.
    std::array<std::string_view, kTexts> texts;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < kTexts; ++i) {
        const std::size_t end = Offset(data + size - (i + 1) * width, width);
        if (end <= begin || end > table || data[end - 1] != '\0')
            return std::nullopt;
        texts[i] = std::string_view(reinterpret_cast<const char*>(data) + begin, end - begin - 1);
        if (!IsText(texts[i]))
            return std::nullopt;
        begin = end;
    }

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
