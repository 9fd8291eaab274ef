// Writes the seed corpora of the fuzz targets, made by the program's own code:
// database files saved from lists, profile files written by the profile writer,
// the international settings of the format table, and reals of the data;
// records of libgeonames' city list as GLib serialises them; zone links files as
// a save writes them, and World View's section of the settings.
//
// Usage: make_seeds DIR  (creates DIR/database, DIR/profile, DIR/time_format,
// DIR/real6, DIR/geonames_record, DIR/zone_links, DIR/world_view_settings)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <glib.h>

#include "locations/builtin_locations.h"
#include "locations/database_file.h"
#include "locations/location_book.h"
#include "locations/real6.h"
#include "locations/zone_links_file.h"
#include "platform/core/profile.h"
#include "platform/core/stream.h"

namespace fs = std::filesystem;

namespace {

void WriteSeed(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Bytes(const std::vector<std::uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// Rebuilds LocationList on every call, because the trimming below destroys entries that the next
// call may need. Entries go from the end, so the first `keep` remain; a `keep` above the count
// leaves the list whole.
std::string SavedList(int keep) {
    BuildBuiltinLocations();
    while (LocationList->Count() > keep)
        LocationList->AtFree(LocationList->Count() - 1);
    TMemStream out;
    out.Put(LocationList.get());
    return Bytes(out.Bytes());
}

void DatabaseSeeds(const fs::path& dir) {
    RegisterLocationStreamTypes();
    const std::string full = SavedList(340);
    WriteSeed(dir / "builtin.dta", full);
    WriteSeed(dir / "three.dta", SavedList(3));
    WriteSeed(dir / "empty-list.dta", SavedList(0));
    // The 8 bytes before the records, 49 whole records of 156 bytes and 70 bytes of the next: 7722
    // bytes, so reading ends in the middle of record 50.
    WriteSeed(dir / "cut-in-record-50.dta", full.substr(0, 8 + 156 * 49 + 70));
    WriteSeed(dir / "no-object.dta", std::string(2, '\0'));
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ProfileSeeds(const fs::path& dir, const fs::path& windir) {
    // A settings file as the clock window writes it, and an [intl] section.
    const char* settings[][2] = {
        {"DSTActiveKey", "0"}, {"GMTAdjustKey", "8"}, {"GMTAdjustMinutesKey", "0"},
        {"WinOnTop", "1"},     {"Left", "200"},       {"Top", "100"},
        {"Right", "530"},      {"Bottom", "330"},     {"LastSelection", "12"}};
    for (const auto& kv : settings)
        (void)WritePrivateProfileString("ORBIS", kv[0], kv[1], "ORBIS.INI");
    const std::string orbis = ReadFile(windir / "ORBIS.INI");
    (void)WriteProfileString("intl", "iTime", "1");
    (void)WriteProfileString("intl", "s1159", "a.m.");
    (void)WriteProfileString("windows", "Beep", "yes");
    const std::string winIni = ReadFile(windir / "WIN.INI");

    const std::string nul(1, '\0');
    WriteSeed(dir / "orbis-replace", "ORBIS" + nul + "LastSelection" + nul + "40" + nul + orbis);
    WriteSeed(dir / "orbis-add", "ORBIS" + nul + "NewKey" + nul + "x" + nul + orbis);
    WriteSeed(dir / "winini-new-section", "colors" + nul + "Menu" + nul + "1 2 3" + nul + winIni);
    std::string crlf;
    for (char c : winIni)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteSeed(dir / "winini-crlf", "INTL" + nul + "ITIME" + nul + "0" + nul + crlf);
    WriteSeed(dir / "empty-file", "intl" + nul + "sTime" + nul + "." + nul);
}

void TimeFormatSeeds(const fs::path& dir) {
    // iTLZero, iTime, sTime, s1159, s2359, picture, time: the rows of the format table.
    const char* rows[][6] = {
        {"0", "0", ":", "AM", "PM", "Hh:mmtt"}, {"1", "1", ":", "", "", "hh:mm"},
        {"0", "1", ":", "", "", "Hh:mm"},       {"0", "0", ":", "", "", "Hh:mmt"},
        {"1", "0", ":", "", "", "hh:mmt"},      {"1", "1", ".", "AM", "PM", "hh:mmtt"},
        {"0", "0", ":", "AM", "", "Hh:mmtt"},   {"0", "0", ":", "a.m.", "p.m.", "Hh:mmtttt"},
    };
    // Seconds since midnight: 9:05 is 32700.
    const std::int32_t times[] = {5 * 60, 9 * 3600 + 5 * 60, 12 * 3600, 13 * 3600 + 30 * 60,
                                  23 * 3600 + 59 * 60};
    int n = 0;
    for (const auto& row : rows) {
        std::string seed;
        // The NUL is added as a character, so an empty field still leaves its separator and later
        // fields keep their places.
        for (const char* field : row)
            seed += std::string(field) + '\0';
        // Taken before `n` is incremented, so row-1 gets the first time and row-6 starts the five
        // again; row-8 gets noon.
        std::int32_t t = times[n % 5];
        // The time follows as four raw bytes in the byte order of the machine that makes the
        // seeds.
        seed.append(reinterpret_cast<const char*>(&t), sizeof t);
        WriteSeed(dir / ("row-" + std::to_string(++n)), seed);
    }
}

// Each seed is 14 bytes: a six-byte real, then an eight-byte double. A third of 1.0 has no finite
// binary form, so such a double carries more significant bits than six bytes can hold.
void Real6Seeds(const fs::path& dir) {
    const double values[] = {0.0, 1.0, 9.5, -8.0, 12.75, -3.5, 0.03, 0.96};
    int n = 0;
    for (double v : values) {
        Real6 r;
        Real6FromDouble(v, r);
        std::string seed(reinterpret_cast<const char*>(r.bytes), 6);
        double next = v / 3.0;
        seed.append(reinterpret_cast<const char*>(&next), sizeof next);
        WriteSeed(dir / ("real-" + std::to_string(++n)), seed);
    }
}

// Cities as libgeonames lists them: short records (offsets of one byte), one
// past 255 bytes (two), empty texts, other scripts.
void GeonamesRecordSeeds(const fs::path& dir) {
    struct City {
        const char *id, *name, *admin, *state, *code, *country, *zone;
        std::uint32_t population;
        double latitude, longitude;
    };
    const std::string longState(300, 'x');
    const City cities[] = {
        {"2867714", "Munich", "02", "Bavaria", "DE", "Germany", "Europe/Berlin", 1260391, 48.13743,
         11.57549},
        {"3448439", "S\u00e3o Paulo", "27", "S\u00e3o Paulo", "BR", "Brazil", "America/Sao_Paulo",
         10021295, -23.5475, -46.63611},
        {"1850147", "\u6771\u4eac", "40", "", "JP", "\u65e5\u672c \ufffd", "Asia/Tokyo", 0, 35.6895,
         139.69171},
        {"1", "A", "", "", "", "", "", 15000, 0, 0},
        {"4036283", "Tabwakea", "", longState.c_str(), "KI", "Kiribati", "Pacific/Kiritimati", 2311,
         2.0, -157.48},
    };
    int n = 0;
    for (const City& c : cities) {
        GVariant* record = g_variant_ref_sink(g_variant_new("(sssssssudd)", c.id, c.name, c.admin,
                                                            c.state, c.code, c.country, c.zone,
                                                            c.population, c.latitude, c.longitude));
        const auto* data = static_cast<const char*>(g_variant_get_data(record));
        WriteSeed(dir / ("city-" + std::to_string(++n)),
                  std::string(data, g_variant_get_size(record)));
        g_variant_unref(record);
    }
}

// Links files as a save writes them (the built-in rows' links under the
// database's line), with other line ends, and lines a reader must refuse or
// take for another spelling. The control byte before the NUL: 0 with zone data.
void ZoneLinksSeeds(const fs::path& dir) {
    LocationBook book(MakeBuiltinLocations());
    FollowShippedRows(book);
    const std::string saved = ZoneLinksText(book, 53049, 0x0123456789abcdefull);
    const std::string nul(1, '\0');
    std::string cr = saved;
    for (char& c : cr)
        c = c == '\n' ? '\r' : c;
    WriteSeed(dir / "shipped", nul + saved);
    WriteSeed(dir / "shipped-cr", nul + cr);
    WriteSeed(dir / "shipped-no-zone-data", "\x01" + nul + saved);
    WriteSeed(dir / "spellings",
              nul + "ALBANY, NY\tnew york\tAmerica/Chicago\nAlbany, NY\tNew York\tAsia/Tokyo\n"
                    "junk\nNo Such Place\tNowhere\tAsia/Tokyo\nBombay, India\tIndia\t../x\n");
}

// ORBIS.INI with World View's section as a saving close writes it.
void WorldViewSeeds(const fs::path& dir) {
    WriteSeed(dir / "pins", "[ORBIS]\r\nGMTAdjustKey=5\r\n[WorldView]\r\nCount=3\r\n"
                            "Pin1=Albany, NY\tNew York\r\nPin2=Tokyo, Japan\tJapan\r\n"
                            "Pin3=Bombay, India\tIndia\r\nLeft=40\r\nTop=50\r\nHeight=300\r\n");
    WriteSeed(dir / "past-count", "[WorldView]\nCount=1\nPin1=Albany, NY\tNew York\n"
                                  "Pin2=Qatar\tQatar\nPin25=x\ty\n");
    WriteSeed(dir / "none", "[ORBIS]\nLastSelection=3\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds DIR\n");
        return 2;
    }
    const fs::path root = fs::absolute(argv[1]);
    for (const char* sub : {"database", "profile", "time_format", "real6", "geonames_record",
                            "zone_links", "world_view_settings", "windir"})
        fs::create_directories(root / sub);
    const fs::path windir = root / "windir";
    fs::remove(windir / "ORBIS.INI");
    fs::remove(windir / "WIN.INI");
    setenv("HORALUX_WINDIR", windir.c_str(), 1);

    DatabaseSeeds(root / "database");
    ProfileSeeds(root / "profile", windir);
    TimeFormatSeeds(root / "time_format");
    Real6Seeds(root / "real6");
    GeonamesRecordSeeds(root / "geonames_record");
    ZoneLinksSeeds(root / "zone_links");
    WorldViewSeeds(root / "world_view_settings");
    std::printf("seeds written to %s\n", root.c_str());
    return 0;
}
