/*
 * Checks a catalog's bytes once, then hands out views of its strings without further checks. Read
 * settles the byte order from the magic, decodes the header through Word and has TableFits walk
 * both tables. At relies on that walk, so its index must be below Count().
 */
#include "platform/zones/compiled_catalog.h"

#include <cstring>

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderBytes = 20; // magic, revision, count, the two tables

std::uint32_t Swapped(std::uint32_t w) {
    return (w >> 24) | ((w >> 8) & 0xFF00) | ((w << 8) & 0xFF0000) | (w << 24);
}

} // namespace

std::uint32_t CompiledCatalog::Word(std::size_t at) const {
    std::uint32_t w = 0;
    std::memcpy(&w, bytes_.data() + at, sizeof w);
    return swapped_ ? Swapped(w) : w;
}

std::string_view CompiledCatalog::At(std::uint32_t table, std::uint32_t i) const {
    const std::size_t entry = table + std::size_t{8} * i;
    return {reinterpret_cast<const char*>(bytes_.data()) + Word(entry + 4), Word(entry)};
}

bool CompiledCatalog::TableFits(std::uint32_t table) const {
    const std::size_t size = bytes_.size();
    // The first test keeps the subtraction from wrapping, and dividing by the 8-byte entry avoids
    // multiplying an unchecked count.
    if (table > size || (size - table) / 8 < count_)
        return false;
    for (std::uint32_t i = 0; i < count_; ++i) {
        const std::size_t entry = table + std::size_t{8} * i;
        const std::size_t length = Word(entry), offset = Word(entry + 4);
        // Strictly more than the length must remain, for the NUL: in 100 bytes, a string at 90 may
        // have 9 bytes, not 10.
        if (offset > size || size - offset <= length || bytes_[offset + length] != 0)
            return false;
    }
    return true;
}

std::optional<CompiledCatalog> CompiledCatalog::Read(std::span<const unsigned char> bytes) {
    if (bytes.size() < kHeaderBytes)
        return std::nullopt;
    std::uint32_t magic = 0;
    std::memcpy(&magic, bytes.data(), sizeof magic);
    if (magic != kMagic && magic != kSwappedMagic)
        return std::nullopt;
    // Built with no strings yet, because Word needs the byte order to read the rest of the header.
    CompiledCatalog catalog(bytes, magic == kSwappedMagic, 0, 0, 0);
    const std::uint32_t major = catalog.Word(4) >> 16;
    if (major > 1)
        return std::nullopt;
    catalog.count_ = catalog.Word(8);
    catalog.originals_ = catalog.Word(12);
    catalog.translations_ = catalog.Word(16);
    if (!catalog.TableFits(catalog.originals_) || !catalog.TableFits(catalog.translations_))
        return std::nullopt;
    return catalog;
}
