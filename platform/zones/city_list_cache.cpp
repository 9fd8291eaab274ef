/*
 * Hashes what the reading of the library depends on into one signature, and keeps the list's parts
 * in a file under it. The file holds the count of parts, then for each part its size and its
 * bytes. Reader and writer must agree on this order, and both pass the same kind, version and
 * signature to the cache file.
 */
#include "platform/zones/city_list_cache.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/zones/cache_file.h"
#include "platform/zones/catalog_cache.h"
#include "platform/zones/geonames_library.h"

namespace {

constexpr char kKind[] = "HXCITIES";
constexpr std::uint32_t kVersion = 1;
// More parts than any reading sends: a count beyond it is no list.
constexpr std::uint64_t kMostParts = 1u << 16;

// Where the dynamic loader looks for a library named without a path:
// LD_LIBRARY_PATH's directories, then the system's, as its cache lists them.
std::vector<std::string> LibraryCandidates(const std::string& library) {
    // A name with a slash is opened as a path, with no search, so it is the only candidate.
    if (library.find('/') != std::string::npos)
        return {library};
    std::vector<std::string> paths;
    if (const char* dirs = std::getenv("LD_LIBRARY_PATH")) {
        std::string_view rest(dirs);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view dir = rest.substr(0, colon);
            if (!dir.empty())
                paths.push_back(std::string(dir) + "/" + library);
            // After the last directory `colon` is npos, and npos + 1 would wrap to 0: the loop
            // would take the same text again without end.
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    paths.emplace_back("/etc/ld.so.cache");
    for (const char* dir : {"/usr/local/lib", "/usr/lib", "/lib"})
        paths.push_back(std::string(dir) + "/" + library);
    return paths;
}

} // namespace

std::uint64_t CityListSignature(const std::string& library, const std::string& catalogs) {
    std::uint64_t hash = kSignatureStart;
    // The size plus one takes in the terminating null, which marks where the name ends.
    MixSignature(hash, library.data(), library.size() + 1);
    for (const std::string& path : LibraryCandidates(library))
        MixFileSignature(hash, path);
    const std::uint64_t catalogSignature = CatalogSignature(catalogs, kGeonamesTextDomain);
    MixSignature(hash, &catalogSignature, sizeof catalogSignature);
    // The locale's names come in the language these choose.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        const std::string_view text = value ? value : "";
        MixSignature(hash, text.data(), text.size());
        // Closes each value, so that "de" in LANGUAGE alone ("de====") differs from "de" in LC_ALL
        // alone ("=de===").
        MixSignature(hash, "=", 1);
    }
    return hash;
}

bool ReadCityListCache(const std::string& path, std::uint64_t signature, CityTable& cities) {
    CacheReader in(path, kKind, kVersion, signature);
    std::uint64_t parts = 0;
    if (!in.Ok() || !in.Get(parts) || parts > kMostParts)
        return false;
    // Filled apart from `cities`, which a failure halfway thus leaves as it was.
    CityTable read;
    for (std::uint64_t p = 0; p < parts; ++p) {
        std::uint64_t size = 0;
        // Checked before the allocation, so a damaged size can't ask for more memory than the file
        // has bytes left.
        if (!in.Get(size) || size > in.Left())
            return false;
        auto bytes = std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(size, 1));
        if (!in.Read(bytes.get(), size) || !read.AddPart(std::move(bytes), size))
            return false;
    }
    // Bytes left over after the last part, or a list without cities, also make the file unusable.
    if (!in.Done() || read.size() == 0)
        return false;
    cities = std::move(read);
    return true;
}

bool WriteCityListCache(const std::string& path, std::uint64_t signature, const CityTable& cities) {
    CacheWriter out;
    const std::uint64_t parts = cities.PartCount();
    out.Put(parts);
    for (std::size_t p = 0; p < cities.PartCount(); ++p) {
        const std::string_view bytes = cities.PartBytes(p);
        const std::uint64_t size = bytes.size();
        out.Put(size);
        out.Piece(bytes.data(), bytes.size());
    }
    return out.Commit(path, kKind, kVersion, signature);
}
