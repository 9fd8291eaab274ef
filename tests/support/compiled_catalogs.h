#pragma once
// Compiled message catalogs (.mo) made by the tests themselves, laid out as
// msgfmt lays them out, in either byte order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using CatalogEntries = std::vector<std::pair<std::string, std::string>>;

inline void PutCatalogWord(std::string& bytes, std::size_t at, std::uint32_t word, bool big) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<char>(word >> (big ? 24 - 8 * i : 8 * i));
}

// A catalog of `entries` (the originals sorted, as msgfmt sorts them).
inline std::string CompiledCatalogBytes(const CatalogEntries& entries, bool big = false,
                                        std::uint32_t revision = 0) {
    const auto n = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::string bytes(translations + 8 * n, '\0');
    PutCatalogWord(bytes, 0, 0x950412de, big);
    PutCatalogWord(bytes, 4, revision, big);
    PutCatalogWord(bytes, 8, n, big);
    PutCatalogWord(bytes, 12, originals, big);
    PutCatalogWord(bytes, 16, translations, big);
    for (std::uint32_t i = 0; i < n; ++i) {
        for (int t = 0; t < 2; ++t) {
            const std::string& text = t == 0 ? entries[i].first : entries[i].second;
            const std::uint32_t table = t == 0 ? originals : translations;
            PutCatalogWord(bytes, table + 8 * i, static_cast<std::uint32_t>(text.size()), big);
            PutCatalogWord(bytes, table + 8 * i + 4, static_cast<std::uint32_t>(bytes.size()), big);
            bytes += text;
            bytes += '\0';
        }
    }
    return bytes;
}
