#include "platform/zones/catalog_cache.h"

#include <vector>

#include "platform/zones/cache_file.h"

namespace {

constexpr char kKind[] = "HXCATNAM";
// The layout of the file and of the keys in it (city_names.h): a program that
// keys names otherwise writes another version.
constexpr std::uint32_t kVersion = 1;

struct Counts {
    std::uint32_t parts, catalogs, refused, unused;
};
struct PartSizes {
    std::uint32_t keys, cities, regions, unused;
};

std::size_t Padded(std::size_t size) {
    return (size + 3) / 4 * 4;
}

// Whether `keys` is keys packed as NameKeys packs them, one after another to
// its end, and each city's name (in the order of their keys, as IdOf looks them
// up) and each region's is one of them.
bool KeysHold(std::string_view keys, const std::vector<CatalogCity>& cities,
              const std::vector<CatalogRegionName>& regions) {
    // The regions' keys are marked as the walk meets them; the cities', in the
    // keys' order, are met in turn.
    std::vector<bool> regionKeyAt(regions.empty() ? 0 : keys.size(), false);
    std::size_t city = 0;
    std::size_t at = 0;
    while (at < keys.size()) {
        const std::size_t length = static_cast<unsigned char>(keys[at]);
        if (length == 0 || keys.size() - at < length + 2)
            return false;
        const std::size_t count = static_cast<unsigned char>(keys[at + 1 + length]);
        const std::size_t first = at + 2 + length;
        if (count == 0 || keys.size() - first < count)
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            const auto start = static_cast<unsigned char>(keys[first + i]);
            const auto before = i == 0 ? 0 : static_cast<unsigned char>(keys[first + i - 1]);
            if (start >= length || (i == 0 ? start != 0 : start <= before))
                return false;
        }
        if (city < cities.size() && cities[city].key < at)
            return false; // not where a key begins, or out of their order
        if (city < cities.size() && cities[city].key == at) {
            if (cities[city].id == 0)
                return false;
            ++city;
        }
        if (!regionKeyAt.empty())
            regionKeyAt[at] = true;
        at = first + count;
    }
    if (city != cities.size())
        return false;
    for (const CatalogRegionName& region : regions)
        if (region.key >= keys.size() || !regionKeyAt[region.key] ||
            region.code[sizeof region.code - 1] != '\0')
            return false;
    return true;
}

// The next part, or nothing when it does not hold together.
std::optional<CatalogPart> ReadPart(CacheReader& in) {
    PartSizes sizes{};
    std::string keys;
    CatalogPart part;
    if (!in.Get(sizes) || !in.ReadText(Padded(sizes.keys), keys) ||
        !in.ReadAll(sizes.cities, part.cities) || !in.ReadAll(sizes.regions, part.regions))
        return std::nullopt;
    keys.resize(sizes.keys);
    if (!KeysHold(keys, part.cities, part.regions))
        return std::nullopt;
    part.keys.Adopt(std::move(keys));
    return part;
}

} // namespace

std::uint64_t CatalogSignature(const std::string& directory, const char* domain) {
    std::uint64_t hash = kSignatureStart;
    MixSignature(hash, directory.data(), directory.size() + 1);
    for (const std::string& path : CatalogPaths(directory, domain))
        MixFileSignature(hash, path);
    return hash;
}

std::optional<CatalogNames> ReadCatalogCache(const std::string& path, std::uint64_t signature) {
    CacheReader in(path, kKind, kVersion, signature);
    Counts counts{};
    if (!in.Ok() || !in.Get(counts) || counts.parts > in.Left())
        return std::nullopt;
    CatalogNames names;
    names.catalogs = static_cast<int>(counts.catalogs);
    names.refused = static_cast<int>(counts.refused);
    for (std::uint32_t p = 0; p < counts.parts; ++p) {
        std::optional<CatalogPart> part = ReadPart(in);
        if (!part)
            return std::nullopt;
        names.parts.push_back(std::move(*part));
    }
    if (!in.Done())
        return std::nullopt;
    return names;
}

bool WriteCatalogCache(const std::string& path, std::uint64_t signature,
                       const CatalogNames& names) {
    CacheWriter out;
    out.Put(Counts{static_cast<std::uint32_t>(names.parts.size()),
                   static_cast<std::uint32_t>(names.catalogs),
                   static_cast<std::uint32_t>(names.refused), 0});
    for (const CatalogPart& part : names.parts) {
        out.Put(PartSizes{static_cast<std::uint32_t>(part.keys.Size()),
                          static_cast<std::uint32_t>(part.cities.size()),
                          static_cast<std::uint32_t>(part.regions.size()), 0});
        std::string keys = part.keys.Packed();
        keys.resize(Padded(keys.size()), '\0');
        out.Piece(keys.data(), keys.size());
        out.PutAll(part.cities);
        out.PutAll(part.regions);
    }
    return out.Commit(path, kKind, kVersion, signature);
}
