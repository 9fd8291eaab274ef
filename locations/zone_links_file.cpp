#include "locations/zone_links_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "locations/builtin_rows.h"
#include "locations/chunk_read_stream.h"
#include "locations/real6.h"
#include "locations/zone_mapping.h"
#include "locations/zone_rule.h"
#include "platform/core/ascii_case.h"
#include "platform/core/file.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "platform/zones/system_zones.h"
#include "platform/zones/zone_clock.h"
#include "platform/zones/zone_files.h"

namespace {

// A row's offset is rounded the way a record's is on its way through the file, so that == can
// compare them: 5 2/3 hours has no exact Real6 and would differ unrounded. A value the format
// cannot hold becomes 0.
double StoredReal(double value) {
    double stored = 0;
    return RoundToReal6(value, stored) ? stored : 0;
}

bool IsShipped(const TLocation& l, const BuiltinRow& row) {
    const BuiltinRule& rule = BuiltinRuleFor(row.rule);
    return std::strcmp(l.Name, row.name) == 0 && std::strcmp(l.Region, row.region) == 0 &&
           l.ZoneOffset == StoredReal(row.zoneOffset) && l.DSTShift == StoredReal(row.dstShift) &&
           l.BeginOrder == rule.beginOrder && l.BeginDay == rule.beginDay &&
           l.BeginMonth == rule.beginMonth && l.EndOrder == rule.endOrder &&
           l.EndDay == rule.endDay && l.EndMonth == rule.endMonth;
}

bool HasControlBytes(std::string_view text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

// The fields of `text` between its tabs.
std::vector<std::string_view> Columns(std::string_view text) {
    std::vector<std::string_view> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        columns.push_back(text.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            return columns;
        start = tab + 1;
    }
}

// A GeoNames id: 1 to 10 digits, within 32 bits; 0 for anything else.
std::uint32_t IdOf(std::string_view text) {
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc{} && end == text.data() + text.size() ? id : 0;
}

bool DegreesOf(std::string_view text, double limit, double* degrees) {
    if (text.empty() || text.front() == '+')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *degrees);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(*degrees) &&
           std::fabs(*degrees) <= limit;
}

bool IsCountryCode(std::string_view text) {
    return text.size() == 2 && std::isupper(static_cast<unsigned char>(text[0])) &&
           std::isupper(static_cast<unsigned char>(text[1]));
}

// Degrees as the file writes them: five decimals (about a metre), never a
// locale's comma.
void AppendDegrees(std::string& text, double degrees) {
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::fixed, 5);
    if (error == std::errc{})
        text.append(buffer, end);
}

} // namespace

std::string PlaceLineText(const PlaceLine& line) {
    const PlaceFacts& f = line.facts;
    std::string text = line.name + '\t' + line.region + '\t' + f.zone;
    if (!f.HasPlace() && f.laterColumns.empty())
        return text;
    text += '\t';
    if (f.gazetteerId != 0)
        text += std::to_string(f.gazetteerId);
    text += '\t';
    if (f.located)
        AppendDegrees(text, f.latitude);
    text += '\t';
    if (f.located)
        AppendDegrees(text, f.longitude);
    text += '\t';
    text += f.country;
    if (!f.laterColumns.empty())
        text += '\t' + f.laterColumns;
    return text;
}

std::optional<PlaceLine> ParsePlaceLine(std::string_view text) {
    const std::vector<std::string_view> columns = Columns(text);
    if (columns.size() != 3 && columns.size() < 7)
        return std::nullopt;
    PlaceLine line;
    line.name = columns[0];
    line.region = columns[1];
    if (line.name.empty() || line.name.size() >= kLocationNameSize ||
        line.region.size() >= kLocationRegionSize || HasControlBytes(line.name) ||
        HasControlBytes(line.region))
        return std::nullopt;
    // A line of three columns is a link; a longer one may give a place alone.
    const std::string_view zone = columns[2];
    if (!IsZoneName(zone) && (columns.size() == 3 || !zone.empty()))
        return std::nullopt;
    line.facts.zone = zone;
    if (columns.size() == 3)
        return line;
    PlaceFacts& f = line.facts;
    f.gazetteerId = IdOf(columns[3]);
    f.located = DegreesOf(columns[4], 90, &f.latitude) && DegreesOf(columns[5], 180, &f.longitude);
    if (!f.located)
        f.latitude = f.longitude = 0;
    if (IsCountryCode(columns[6]))
        f.country = columns[6];
    if (columns.size() > 7) {
        const std::size_t seventh = columns[6].data() + columns[6].size() - text.data();
        f.laterColumns = text.substr(seventh + 1);
    }
    return line;
}

std::string ZoneLinksPath(const std::string& databasePath) {
    const std::size_t slash = databasePath.rfind('/');
    const std::size_t dot = databasePath.rfind('.');
    // A dot before the last slash belongs to a directory: data.d/ZONES has no extension and gives
    // data.d/ZONES.TZ.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return databasePath + ".TZ";
    return databasePath.substr(0, dot) + ".TZ";
}

namespace {

// Calls `row(index, location, zone)` for each location of `list` that is a
// built-in row as shipped whose mapped zone the zone data has (any, without
// zone data), in list order.
template <typename F> void ForEachShippedRow(const TLocationCollection& list, F row) {
    // Only a zone the zone data has a file for, so that a save writes no link
    // that the next load refuses. The table's own names need no more than that:
    // one stat each, its path made in place.
    const bool zoneData = ZoneDataAvailable();
    char path[PATH_MAX];
    std::size_t base = 0;
    if (zoneData) {
        const std::string directory = ZoneDataDirectory();
        base = std::min(directory.size(), sizeof path - 2);
        std::memcpy(path, directory.data(), base);
        path[base++] = '/';
    }
    // The 340 rows name about a hundred zones, each name one string of the zone
    // table: each is looked at once, remembered by its address.
    struct Seen {
        const char* zone = nullptr;
        bool known = false;
    };
    std::array<Seen, 512> seen{};
    const auto look = [&path, base](const char* zone) {
        const std::size_t length = std::strlen(zone);
        if (base + length >= sizeof path)
            return false;
        std::memcpy(path + base, zone, length + 1);
        struct stat st {};
        return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
    };
    const auto known = [&](const char* zone) {
        std::size_t slot =
            (reinterpret_cast<std::uintptr_t>(zone) >> 3) * 0x9E3779B97F4A7C15u >> 55;
        for (std::size_t probe = 0; probe < seen.size(); ++probe, slot = (slot + 1) % seen.size()) {
            if (seen[slot].zone == zone)
                return seen[slot].known;
            if (!seen[slot].zone) {
                seen[slot] = {zone, look(zone)};
                return seen[slot].known;
            }
        }
        return look(zone);
    };
    // The list and the built-in rows are both in name order, each name once: one
    // walk along both finds each location's row, with no search per location.
    int next = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TLocation& l = *list.At(i);
        int c = -1;
        while (next < kBuiltinRowCount &&
               (c = CompareLocationNames(kBuiltinRows[next].name, l.Name)) < 0)
            ++next;
        const BuiltinRow* shipped =
            next < kBuiltinRowCount && c == 0 ? &kBuiltinRows[next] : nullptr;
        // The zone table has one entry per row, in the rows' order.
        const char* zone = shipped ? kBuiltinLocationZones[next].zone : nullptr;
        if (zone && IsShipped(l, *shipped) && (!zoneData || known(zone)))
            row(i, l, zone);
    }
}

} // namespace

std::vector<ZoneLink> ShippedRowLinks(const TLocationCollection& list) {
    std::vector<ZoneLink> links;
    links.reserve(static_cast<std::size_t>(std::min(list.Count(), kBuiltinRowCount)));
    ForEachShippedRow(list, [&](int, const TLocation& l, const char* zone) {
        links.push_back({l.Name, l.Region, zone});
    });
    return links;
}

std::vector<PlaceLine> ShippedRowLines(const TLocationCollection& list) {
    std::vector<PlaceLine> lines;
    lines.reserve(static_cast<std::size_t>(std::min(list.Count(), kBuiltinRowCount)));
    ForEachShippedRow(list, [&](int, const TLocation& l, const char* zone) {
        lines.push_back({l.Name, l.Region, {.zone = zone}});
    });
    return lines;
}

namespace {

// FollowShippedRow, told whether the zone data is there (ZoneDataAvailable).
bool FollowShippedRowWith(LocationBook& book, int index, bool zoneData) {
    const TLocation* l = book.At(index);
    if (!l)
        return false;
    // The rows are in name order, each name once.
    const BuiltinRow* end = kBuiltinRows + kBuiltinRowCount;
    const BuiltinRow* shipped =
        std::lower_bound(kBuiltinRows, end, l->Name, [](const BuiltinRow& row, const char* name) {
            return CompareLocationNames(row.name, name) < 0;
        });
    if (shipped == end || CompareLocationNames(shipped->name, l->Name) != 0 ||
        !IsShipped(*l, *shipped))
        return false;
    const char* zone = kBuiltinLocationZones[shipped - kBuiltinRows].zone;
    if (!zone)
        return false;
    if (zoneData) {
        struct stat st {};
        const std::string path = ZoneDataDirectory() + "/" + zone;
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
    }
    return book.Link(index, zone);
}

} // namespace

bool FollowShippedRow(LocationBook& book, int index) {
    return FollowShippedRowWith(book, index, ZoneDataAvailable());
}

int FollowShippedRowsAt(LocationBook& book, const std::vector<int>& indexes) {
    if (indexes.empty())
        return 0;
    const bool zoneData = ZoneDataAvailable();
    int followed = 0;
    for (const int index : indexes)
        followed += FollowShippedRowWith(book, index, zoneData) ? 1 : 0;
    return followed;
}

int FollowShippedRows(LocationBook& book) {
    book.SetLinks({});
    if (!book.List())
        return 0;
    // Straight into the book: no line is made for a row.
    int followed = 0;
    ForEachShippedRow(*book.List(), [&](int index, const TLocation&, const char* zone) {
        followed += book.Link(index, zone) ? 1 : 0;
    });
    return followed;
}

namespace {

constexpr std::string_view kDatabaseLine = "#database ";

// The location a line names: its name and region as the list holds them, or
// differing in ASCII case only (names are unique without regard to case). -1
// when there is none.
int LocationNamed(const TLocationCollection& list, const std::string& name, std::string_view region,
                  bool* caseDiffers) {
    int at = 0;
    if (!list.Search(name.c_str(), at))
        return -1;
    const TLocation& l = *list.At(at);
    if (region == l.Region) {
        *caseDiffers = name != l.Name;
        return at;
    }
    if (!EqualIgnoringCase(region, l.Region))
        return -1;
    *caseDiffers = true;
    return at;
}

// The database a links file's text names in its first line: size and digest.
bool DatabaseNamed(std::string_view text, std::uint64_t* size, std::uint64_t* digest) {
    if (text.substr(0, kDatabaseLine.size()) != kDatabaseLine)
        return false;
    text.remove_prefix(kDatabaseLine.size());
    const std::string line(text.substr(0, text.find_first_of("\r\n")));
    unsigned long long s = 0, d = 0;
    int used = 0;
    if (std::sscanf(line.c_str(), "%llu %16llx%n", &s, &d, &used) != 2 ||
        static_cast<std::size_t>(used) != line.size())
        return false;
    *size = s;
    *digest = d;
    return true;
}

bool Names(std::string_view text, const DatabaseDigest& database) {
    std::uint64_t size = 0, digest = 0;
    return database.known && DatabaseNamed(text, &size, &digest) && size == database.size &&
           digest == database.digest;
}

// What the last editing load found of a links file, for the save after it.
struct LoadedLinks {
    std::string path;
    bool unreadable = false; // something was there that could not be read
    bool allUsed = true;     // every line of it was used
    bool read = false;       // digest and size are those of its bytes
    std::uint64_t digest = 0;
    std::uint64_t size = 0;
};
LoadedLinks loadedLinks;

LoadedLinks LinksRead(const std::string& path, const std::string& text) {
    return {path,
            false,
            true,
            true,
            DigestOfBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            text.size()};
}

// Reads a links file: "" without an error when nothing is there. Only a regular
// file within the limit is read, without waiting on anything else.
ResultOf<std::string> ReadLinksFile(const std::string& path) {
    if (!NameExists(path))
        return std::string();
    File file;
    if (const Result opened = file.Open(path, File::Mode::Read); opened.HasError()) {
        struct stat st {};
        const int error = opened.Error();
        // Said in words where the system's text would say less.
        if (error == EINVAL)
            return Result::FileFailed("Cannot read", path, error, "not a regular file");
        if (error == ENOENT && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return Result::FileFailed("Cannot read", path, error,
                                      "a link to a file that is not there");
        return Result::FileFailed("Cannot read", path, error);
    }
    const long long size = file.Size();
    if (size < 0)
        return Result::FileFailed("Cannot read", path, file.LastError());
    if (static_cast<unsigned long long>(size) > kZoneLinksFileLimit)
        return Result::FileFailed("Cannot read", path, EFBIG, "larger than 4 MB");
    // The bytes it held when it was opened, not what it grows to meanwhile.
    std::string text(static_cast<std::size_t>(size), '\0');
    const long n = text.empty() ? 0 : file.Read(text.data(), text.size());
    if (n < 0)
        return Result::FileFailed("Cannot read", path, file.LastError());
    text.resize(static_cast<std::size_t>(n));
    return text;
}

} // namespace

std::string PendingZoneLinksPath(const std::string& databasePath) {
    return ZoneLinksPath(databasePath) + ".NEW";
}

std::string ZoneLinksBackupPath(const std::string& databasePath) {
    return ZoneLinksPath(databasePath) + ".BAK";
}

ZoneKnown SystemZoneCheck() {
    if (!ZoneDataAvailable())
        return nullptr;
    struct Check {
        std::string directory = ZoneDataDirectory();
        std::unordered_map<std::string, bool> known;
        bool operator()(std::string_view zone) {
            auto found = known.find(std::string(zone));
            if (found != known.end())
                return found->second;
            // One stat tells a name that is no file, the common unknown zone;
            // the whole check (inside the directory, the compiled format) only
            // a name that is one.
            struct stat st {};
            const std::string path = directory + "/" + std::string(zone);
            const bool ok = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                            !CheckedZoneFile(directory, zone).empty();
            return known.emplace(std::string(zone), ok).first->second;
        }
    };
    return [check = std::make_shared<Check>()](std::string_view zone) { return (*check)(zone); };
}

ZoneLinksLoad ReadZoneLinksText(std::string_view text, const TLocationCollection& list,
                                const ZoneKnown& known) {
    ZoneLinksLoad load;
    struct Link {
        int location;
        PlaceFacts facts;
        bool caseDiffers;
    };
    std::vector<Link> links;
    std::vector<int> linkOf(static_cast<std::size_t>(list.Count()), -1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Empty lines, and remarks such as the database's line, carry no link.
        if (line.empty() || (line.front() == '#' && line.find('\t') == std::string_view::npos))
            continue;
        std::optional<PlaceLine> parsed = ParsePlaceLine(line);
        if (!parsed) {
            ++load.notLinks;
            continue;
        }
        bool caseDiffers = false;
        const int location = LocationNamed(list, parsed->name, parsed->region, &caseDiffers);
        if (location < 0) {
            ++load.noLocation;
            continue;
        }
        int& slot = linkOf[static_cast<std::size_t>(location)];
        if (slot >= 0) {
            ++load.namedAgain; // the earlier line gives way to this one
            links[static_cast<std::size_t>(slot)] = {location, std::move(parsed->facts),
                                                     caseDiffers};
        } else {
            slot = static_cast<int>(links.size());
            links.push_back({location, std::move(parsed->facts), caseDiffers});
        }
    }
    // In the list's order, as the book walks its list.
    std::sort(links.begin(), links.end(),
              [](const Link& a, const Link& b) { return a.location < b.location; });
    // One zone check per location named, at most, and each zone checked once.
    for (Link& link : links) {
        const std::string& zone = link.facts.zone;
        if (!zone.empty() && known && !known(zone)) {
            if (load.unknownZones++ == 0)
                load.unknownZone = zone;
            continue;
        }
        load.caseDiffers += link.caseDiffers ? 1 : 0;
        load.placed += link.facts.HasPlace() ? 1 : 0;
        const TLocation& l = *list.At(link.location);
        if (!zone.empty())
            load.links.push_back({l.Name, l.Region, zone});
        load.places.push_back({l.Name, l.Region, std::move(link.facts)});
    }
    load.skipped = load.notLinks + load.unknownZones + load.noLocation + load.namedAgain;
    load.followed = static_cast<int>(load.links.size());
    return load;
}

namespace {

// LoadZoneLinks, with the shipped rows' lines and links only where `shippedLines`.
ZoneLinksLoad ReadZoneLinks(const std::string& databasePath, const TLocationCollection& list,
                            DatabaseUse use, bool shippedLines) {
    const bool editing = use == DatabaseUse::Editing;
    const std::string path = ZoneLinksPath(databasePath);
    const std::string pendingPath = PendingZoneLinksPath(databasePath);
    // The database as this process read it for editing: the one a file's first
    // line is measured against.
    const DatabaseDigest loadedDatabase = LoadedDatabaseDigest(databasePath);
    std::string text;
    bool pending = false;
    if (NameExists(pendingPath)) {
        ResultOf<std::string> read = ReadLinksFile(pendingPath);
        pending = !read.HasError() &&
                  Names(read.value(),
                        loadedDatabase.known ? loadedDatabase : DigestOfDatabaseFile(databasePath));
        if (pending) {
            text = read.release();
            // Rolled forward; a rename refused leaves it to be taken again.
            if (editing)
                (void)RenameFile(pendingPath, path);
        } else if (editing) {
            (void)RemoveFile(pendingPath); // its save never put the database in place
        }
    }
    ZoneLinksLoad load;
    if (!pending) {
        ResultOf<std::string> read = ReadLinksFile(path);
        if (read.HasError() || !NameExists(path)) {
            if (read.HasError())
                load.read = read.result(); // else a database without links, or none
            if (editing) {
                loadedLinks = LoadedLinks{path};
                loadedLinks.unreadable = read.HasError();
            }
            if (shippedLines) {
                load.links = ShippedRowLinks(list);
                load.followed = static_cast<int>(load.links.size());
                for (const ZoneLink& link : load.links)
                    load.places.push_back({link.name, link.region, {.zone = link.zone}});
            }
            return load;
        }
        text = read.release();
    }
    load = ReadZoneLinksText(text, list, SystemZoneCheck());
    load.present = true;
    load.pending = pending;
    if (loadedDatabase.known)
        load.database = Names(text, loadedDatabase) ? ZoneLinksLoad::Database::Same
                        : text.substr(0, kDatabaseLine.size()) == kDatabaseLine
                            ? ZoneLinksLoad::Database::Other
                            : ZoneLinksLoad::Database::Unsaid;
    if (editing) {
        loadedLinks = LinksRead(path, text);
        loadedLinks.allUsed = load.skipped == 0;
    }
    return load;
}

} // namespace

ZoneLinksLoad LoadZoneLinks(const std::string& databasePath, const TLocationCollection& list,
                            DatabaseUse use) {
    return ReadZoneLinks(databasePath, list, use, true);
}

ZoneLinksLoad InstallZoneLinks(const std::string& databasePath, LocationBook& book, DatabaseUse use,
                               ShippedRows shipped) {
    if (!book.List()) {
        book.SetPlaces({});
        return {};
    }
    ZoneLinksLoad load = ReadZoneLinks(databasePath, *book.List(), use, false);
    if (!load.present) {
        book.SetPlaces({});
        if (shipped == ShippedRows::FollowNow)
            load.followed = FollowShippedRows(book);
        else
            load.shippedWhenAsked = true;
        return load;
    }
    book.SetPlaces(std::move(load.places));
    load.places.clear();
    load.links.clear();
    return load;
}

std::string ZoneLinksNotice(const ZoneLinksLoad& load, const std::string& linksPath,
                            TextCode code) {
    // Each text is looked up in both codes, each call spelled out for the
    // template, and the one asked for is taken.
    const bool utf8 = code == TextCode::Utf8;
    const auto pick = [utf8](const char* inUtf8, const char* in1252) {
        return utf8 ? inUtf8 : in1252;
    };
    const auto n = [](int count) { return static_cast<unsigned long>(count); };
    if (load.read.HasError())
        // TRANSLATORS: the links file's name, then why it could not be read.
        return FillIn(pick(TranslatedUtf8("%s could not be read: %s. Zone links are kept as they "
                                          "are; the file will not be replaced."),
                           Translated("%s could not be read: %s. Zone links are kept as they "
                                      "are; the file will not be replaced.")),
                      {linksPath, load.read.Cause()});
    std::vector<std::string> sentences;
    if (load.skipped > 0) {
        std::string kinds;
        const auto kind = [&kinds](const char* pattern,
                                   std::initializer_list<std::string_view> values) {
            kinds += (kinds.empty() ? "" : ", ") + FillIn(pattern, values);
        };
        const std::string notLinks = std::to_string(load.notLinks);
        const std::string unknown = std::to_string(load.unknownZones);
        const std::string noLocation = std::to_string(load.noLocation);
        const std::string again = std::to_string(load.namedAgain);
        if (load.notLinks > 0)
            kind(pick(TranslatedUtf8Plural("%d is no zone link", "%d are no zone links",
                                           n(load.notLinks)),
                      TranslatedPlural("%d is no zone link", "%d are no zone links",
                                       n(load.notLinks))),
                 {notLinks});
        if (load.unknownZones > 0)
            // TRANSLATORS: how many lines, then the first zone they name.
            kind(pick(TranslatedUtf8Plural("%d names a zone the zone data does not have (%s)",
                                           "%d name a zone the zone data does not have (%s)",
                                           n(load.unknownZones)),
                      TranslatedPlural("%d names a zone the zone data does not have (%s)",
                                       "%d name a zone the zone data does not have (%s)",
                                       n(load.unknownZones))),
                 {unknown, load.unknownZone});
        if (load.noLocation > 0)
            kind(pick(TranslatedUtf8Plural("%d names no location of the list",
                                           "%d name no location of the list", n(load.noLocation)),
                      TranslatedPlural("%d names no location of the list",
                                       "%d name no location of the list", n(load.noLocation))),
                 {noLocation});
        if (load.namedAgain > 0)
            kind(pick(TranslatedUtf8Plural("%d names a location that a later line names again",
                                           "%d name a location that a later line names again",
                                           n(load.namedAgain)),
                      TranslatedPlural("%d names a location that a later line names again",
                                       "%d name a location that a later line names again",
                                       n(load.namedAgain))),
                 {again});
        // TRANSLATORS: how many lines, what they were, then the backup's name.
        sentences.push_back(FillIn(
            pick(TranslatedUtf8Plural(
                     "%d line was not used (%s); the next save keeps the file as %s.",
                     "%d lines were not used (%s); the next save keeps the file as %s.",
                     n(load.skipped)),
                 TranslatedPlural("%d line was not used (%s); the next save keeps the file as %s.",
                                  "%d lines were not used (%s); the next save keeps the file as "
                                  "%s.",
                                  n(load.skipped))),
            {std::to_string(load.skipped), kinds, linksPath + ".BAK"}));
    }
    if (load.caseDiffers > 0)
        sentences.push_back(FillIn(
            pick(TranslatedUtf8Plural("%d line names its location in other capitals; its link "
                                      "was applied to it.",
                                      "%d lines name their locations in other capitals; their "
                                      "links were applied to them.",
                                      n(load.caseDiffers)),
                 TranslatedPlural("%d line names its location in other capitals; its link was "
                                  "applied to it.",
                                  "%d lines name their locations in other capitals; their links "
                                  "were applied to them.",
                                  n(load.caseDiffers))),
            {std::to_string(load.caseDiffers)}));
    if (load.database == ZoneLinksLoad::Database::Other)
        sentences.push_back(
            pick(TranslatedUtf8(
                     "The file was saved with another database; its links were applied by name."),
                 Translated(
                     "The file was saved with another database; its links were applied by name.")));
    if (sentences.empty())
        return {};
    std::string all;
    for (const std::string& sentence : sentences)
        all += (all.empty() ? "" : " ") + sentence;
    // TRANSLATORS: the links file's name, then what is to be told of it.
    return FillIn(pick(TranslatedUtf8("%s: %s"), Translated("%s: %s")), {linksPath, all});
}

std::string ZoneLinksText(const LocationBook& book, std::uint64_t databaseSize,
                          std::uint64_t databaseDigest) {
    char head[64];
    std::snprintf(head, sizeof head, "#database %llu %016llx\n",
                  static_cast<unsigned long long>(databaseSize),
                  static_cast<unsigned long long>(databaseDigest));
    std::string text = head;
    for (const PlaceLine& line : book.Places()) {
        text += PlaceLineText(line);
        text += '\n';
    }
    return text;
}

bool ZoneLinksUnreadable(const std::string& databasePath) {
    const std::string path = ZoneLinksPath(databasePath);
    return loadedLinks.path == path && loadedLinks.unreadable && NameExists(path);
}

bool ZoneLinksToKeep(const std::string& databasePath) {
    const std::string path = ZoneLinksPath(databasePath);
    if (!NameExists(path))
        return false;
    if (loadedLinks.path != path || loadedLinks.unreadable || !loadedLinks.allUsed ||
        !loadedLinks.read)
        return true;
    ResultOf<std::string> now = ReadLinksFile(path);
    return now.HasError() || LinksRead(path, now.value()).digest != loadedLinks.digest ||
           now.value().size() != loadedLinks.size;
}

void NoteZoneLinksSaved(const std::string& databasePath, const std::string& text) {
    loadedLinks = LinksRead(ZoneLinksPath(databasePath), text);
}

Result SaveZoneLinks(const std::string& databasePath, const LocationBook& book) {
    const DatabaseDigest database = DigestOfDatabaseFile(databasePath);
    const std::string text = ZoneLinksText(book, database.size, database.digest);
    // Owner-only, as every file made beside its target starts.
    const Result saved = ReplaceFileWith(ZoneLinksPath(databasePath), text, 0600);
    if (!saved.HasError())
        NoteZoneLinksSaved(databasePath, text);
    return saved;
}

int RefreshFollowedRules(LocationBook& book, std::int64_t fromUtc) {
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    if (!zones)
        return 0;
    std::map<std::string, ZoneRule> rules;
    int changed = 0;
    for (int i = 0; i < book.Count(); ++i) {
        TLocation l = *book.At(i);
        const char* zone = book.FollowedZone(*book.At(i));
        if (!zone)
            continue;
        auto found = rules.find(zone);
        if (found == rules.end())
            found = rules.emplace(zone, ComingZoneRule(*zones, zone, fromUtc)).first;
        const ZoneRule& rule = found->second;
        if (!rule.representable && !rule.nearest)
            continue;
        const bool same = l.ZoneOffset == rule.zoneOffset && l.DSTShift == rule.dstShift &&
                          l.BeginOrder == rule.beginOrder && l.BeginDay == rule.beginDay &&
                          l.BeginMonth == rule.beginMonth && l.EndOrder == rule.endOrder &&
                          l.EndDay == rule.endDay && l.EndMonth == rule.endMonth;
        if (same)
            continue;
        l.ZoneOffset = rule.zoneOffset;
        l.DSTShift = rule.dstShift;
        l.BeginOrder = rule.beginOrder;
        l.BeginDay = rule.beginDay;
        l.BeginMonth = rule.beginMonth;
        l.EndOrder = rule.endOrder;
        l.EndDay = rule.endDay;
        l.EndMonth = rule.endMonth;
        book.Change(i, l); // the same name and region: it keeps its place
        ++changed;
    }
    return changed;
}
