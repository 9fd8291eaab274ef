#include "platform/zones/catalog_names.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <span>
#include <thread>
#include <unordered_set>

#include "platform/zones/compiled_catalog.h"
#include "platform/zones/zone_files.h"

namespace {

// The system's largest is about 1 MB. A part's keys must stay below 16 MB, as a
// start holds their offsets in 24 bits; beyond, names are not found.
constexpr std::size_t kCatalogLimit = 16 * 1024 * 1024;

} // namespace

std::vector<std::string> CatalogPaths(const std::string& directory, const char* domain) {
    std::vector<std::string> languages;
    DIR* dir = opendir(directory.c_str());
    if (!dir)
        return {};
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            languages.emplace_back(entry->d_name);
    closedir(dir);
    std::sort(languages.begin(), languages.end());
    std::vector<std::string> paths;
    for (const std::string& language : languages)
        paths.push_back(directory + "/" + language + "/LC_MESSAGES/" + domain + ".mo");
    return paths;
}

namespace {

// The GeoNames id that `text` spells, or 0 when it is not one.
std::uint32_t CityId(std::string_view text) {
    if (text.empty() || text.size() > 9)
        return 0;
    std::uint32_t id = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        id = id * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return id;
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// "DE", or "DE." and an admin code of letters and digits, as long as a
// CatalogRegionName holds.
bool IsRegionCode(std::string_view text) {
    if (text.size() < 2 || !IsUpper(text[0]) || !IsUpper(text[1]))
        return false;
    if (text.size() == 2)
        return true;
    if (text.size() == 3 || text.size() >= sizeof(CatalogRegionName::code) || text[2] != '.')
        return false;
    return std::all_of(text.begin() + 3, text.end(), [](char c) {
        return IsUpper(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

enum class Outcome { Read, Missing, Refused };

// One catalog's names of `of` into `out`.
Outcome ReadOne(const std::string& path, CatalogNamesOf of, std::string& buffer, CatalogPart& out) {
    if (const Result read = ReadZoneDataFileInto(path, kCatalogLimit, buffer); read.HasError())
        return read.Error() == ENOENT || read.Error() == ENOTDIR ? Outcome::Missing
                                                                 : Outcome::Refused;
    const auto bytes = std::span<const unsigned char>(
        reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size());
    const std::optional<CompiledCatalog> catalog = CompiledCatalog::Read(bytes);
    if (!catalog)
        return Outcome::Refused;
    // A key is about as long as its name: the lengths of the names and three
    // bytes each are room enough for most.
    std::size_t bytesOfNames = 0;
    for (std::uint32_t i = 0; i < catalog->Count(); ++i)
        bytesOfNames += catalog->Translation(i).size() + 4;
    out.keys.Reserve(bytesOfNames);
    out.cities.reserve(catalog->Count());
    for (std::uint32_t i = 0; i < catalog->Count(); ++i) {
        const std::string_view original = catalog->Original(i);
        const std::string_view name = catalog->Translation(i);
        if (name.empty())
            continue;
        if (const std::uint32_t id = CityId(original)) {
            if (of != CatalogNamesOf::Regions)
                if (const std::uint32_t key = out.keys.Add(name); key != NameKeys::kNone)
                    out.cities.push_back({key, id});
        } else if (of != CatalogNamesOf::Cities && IsRegionCode(original)) {
            if (const std::uint32_t key = out.keys.Add(name); key != NameKeys::kNone) {
                CatalogRegionName region;
                original.copy(region.code, original.size());
                region.key = key;
                out.regions.push_back(region);
            }
        }
    }
    return Outcome::Read;
}

} // namespace

std::uint32_t CatalogPart::IdOf(std::uint32_t key) const {
    const auto found =
        std::lower_bound(cities.begin(), cities.end(), key,
                         [](const CatalogCity& name, std::uint32_t k) { return name.key < k; });
    return found != cities.end() && found->key == key ? found->id : 0;
}

std::span<const std::uint32_t> CatalogPart::StartsOf(unsigned char first) const {
    std::vector<std::uint32_t>& starts = starts_[first];
    if (!grouped_[first]) {
        grouped_[first] = true;
        // A key's offset is held in 24 bits: the keys beyond are left out.
        constexpr std::uint32_t kBeyond = 1u << 24;
        for (const CatalogCity& name : cities) {
            if (name.key >= kBeyond)
                break;
            const std::string_view text = keys.Text(name.key);
            for (std::uint8_t s : keys.Starts(name.key))
                if (static_cast<unsigned char>(text[s]) == first)
                    starts.push_back(name.key << 8 | s);
        }
    }
    return starts;
}

CatalogNames MergedCatalogNames(const CatalogNames& names) {
    CatalogNames merged;
    merged.catalogs = names.catalogs;
    merged.refused = names.refused;
    CatalogPart& all = merged.parts.emplace_back();
    // Each name by its id or code and its key's text.
    std::unordered_set<std::string> seen;
    std::string token;
    for (const CatalogPart& part : names.parts) {
        for (const CatalogCity& name : part.cities) {
            token.assign(reinterpret_cast<const char*>(&name.id), sizeof name.id);
            token += part.keys.Text(name.key);
            if (seen.insert(token).second)
                all.cities.push_back({all.keys.AddPacked(part.keys.Packed(name.key)), name.id});
        }
        for (const CatalogRegionName& region : part.regions) {
            token.assign(region.code, sizeof region.code);
            token += part.keys.Text(region.key);
            if (seen.insert(token).second) {
                CatalogRegionName copy = region;
                copy.key = all.keys.AddPacked(part.keys.Packed(region.key));
                all.regions.push_back(copy);
            }
        }
    }
    return merged;
}

CatalogNames ReadCatalogNames(const std::string& directory, const char* domain, CatalogNamesOf of,
                              int threads) {
    const std::vector<std::string> paths = CatalogPaths(directory, domain);
    // Each catalog's names on their own, kept in the languages' order, so that
    // the result does not depend on which thread read what.
    std::vector<CatalogPart> parts(paths.size());
    std::vector<Outcome> outcomes(paths.size(), Outcome::Missing);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        std::string buffer;
        for (std::size_t i = next++; i < paths.size(); i = next++)
            outcomes[i] = ReadOne(paths[i], of, buffer, parts[i]);
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min<int>(threads, static_cast<int>(paths.size())); ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    CatalogNames names;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (outcomes[i] == Outcome::Read)
            names.parts.push_back(std::move(parts[i]));
        names.refused += outcomes[i] == Outcome::Refused;
    }
    names.catalogs = static_cast<int>(names.parts.size());
    return names;
}
