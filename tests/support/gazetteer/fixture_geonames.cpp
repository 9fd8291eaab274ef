// The suite's own libgeonames: the cities of tests/citydata/cities.tsv behind
// the library's entry points, serialised by GLib into one array of
// (sssssssudd) records as the system's library holds its list, with the names
// of other languages from the catalogs made of tests/citydata/*.po (keys as the
// system's catalogs have them: the city's id, the country code, and the
// country code and admin code "DE.02" for a state).
//
// Built as libgeonames-fixture.so, and as libgeonames-fixture-padded.so with
// HORALUX_FIXTURE_PADDED_ID set: there that city's record carries eight bytes
// between its numbers and its offsets, which GLib reads past and a strict
// reader refuses. With HORALUX_FIXTURE_DAMAGE set it is damaged as a system's
// library can be, and ends or stops the process that asks for its list:
//   "missing-data"  its list is not found where the library looks for it, and
//                   it aborts ("Bail out!"), as the system's library does when
//                   its data section is damaged;
//   "cut-data"      the list's last bytes lie beyond the end of the file mapped
//                   for it, and reading them raises SIGBUS, as a library file
//                   cut short does;
//   "endless"       it never answers.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <libintl.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include <geonames.h>

namespace {

constexpr const char* kTextDomain = "geonames";
#ifdef HORALUX_FIXTURE_DAMAGE
constexpr std::string_view kDamage = HORALUX_FIXTURE_DAMAGE;
#else
constexpr std::string_view kDamage;
#endif

GVariant* cities = nullptr;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

#ifdef HORALUX_FIXTURE_PADDED_ID
// `record` with eight zero bytes before its framing offsets: a record of its own
// bytes, not in normal form.
GVariant* Padded(GVariant* record) {
    const gsize size = g_variant_get_size(record);
    const gsize table = 7; // seven one-byte offsets: the fixture's records are short
    if (size + 8 > 0xFF) {
        std::fprintf(stderr, "fixture_geonames: the padded record is too long\n");
        std::abort();
    }
    auto* bytes = static_cast<unsigned char*>(g_malloc0(size + 8));
    const auto* data = static_cast<const unsigned char*>(g_variant_get_data(record));
    std::memcpy(bytes, data, size - table);
    std::memcpy(bytes + size - table + 8, data + size - table, table);
    GVariant* padded = g_variant_ref_sink(g_variant_new_from_data(
        G_VARIANT_TYPE("(sssssssudd)"), bytes, size + 8, FALSE, g_free, bytes));
    g_variant_unref(record);
    return padded;
}
#endif

// The list's bytes where their second half lies in a page of a file mapping
// beyond the file's end: whoever reads that half gets SIGBUS.
GVariant* Cut(GBytes* bytes) {
    gsize size = 0;
    const void* data = g_bytes_get_data(bytes, &size);
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const int fd = memfd_create("fixture-geonames", 0);
    if (fd < 0 || size > page || ftruncate(fd, static_cast<off_t>(page)) != 0) {
        std::fprintf(stderr, "fixture_geonames: cannot map the cut list\n");
        std::abort();
    }
    auto* map = static_cast<unsigned char*>(
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (map == MAP_FAILED)
        std::abort();
    unsigned char* start = map + page - (size / 2 & ~std::size_t{7});
    std::memcpy(start, data, static_cast<std::size_t>(map + page - start));
    return g_variant_ref_sink(g_variant_new_from_data(G_VARIANT_TYPE("a(sssssssudd)"), start, size,
                                                      TRUE, nullptr, nullptr));
}

GVariant* Cities() {
    if (cities)
        return cities;
    if (kDamage == "endless")
        for (;;)
            pause();
    if (kDamage == "missing-data") {
        GBytes* data = g_resources_lookup_data("/org/horalux/fixture/cities",
                                               G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
        g_assert(data);
    }
    bindtextdomain(kTextDomain, HORALUX_FIXTURE_CATALOGS);
    std::ifstream in(HORALUX_FIXTURE_CITIES);
    if (!in) {
        std::fprintf(stderr, "fixture_geonames: cannot read %s\n", HORALUX_FIXTURE_CITIES);
        std::abort();
    }
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(sssssssudd)"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = Fields(line);
        if (f.size() != 10) {
            std::fprintf(stderr, "fixture_geonames: not ten fields: %s\n", line.c_str());
            std::abort();
        }
        GVariant* record = g_variant_ref_sink(
            g_variant_new("(sssssssudd)", f[0].c_str(), f[1].c_str(), f[2].c_str(), f[3].c_str(),
                          f[4].c_str(), f[5].c_str(), f[6].c_str(),
                          static_cast<guint32>(std::strtoul(f[7].c_str(), nullptr, 10)),
                          std::strtod(f[8].c_str(), nullptr), std::strtod(f[9].c_str(), nullptr)));
#ifdef HORALUX_FIXTURE_PADDED_ID
        if (f[0] == HORALUX_FIXTURE_PADDED_ID)
            record = Padded(record);
#endif
        g_variant_builder_add_value(&builder, record);
        g_variant_unref(record);
    }
    // Serialised once, and read from those bytes from then on, as the system's
    // library reads its list from its resource.
    GVariant* built = g_variant_ref_sink(g_variant_builder_end(&builder));
    GBytes* bytes = g_variant_get_data_as_bytes(built);
    cities = kDamage == "cut-data" ? Cut(bytes)
                                   : g_variant_ref_sink(g_variant_new_from_bytes(
                                         G_VARIANT_TYPE("a(sssssssudd)"), bytes, TRUE));
    g_bytes_unref(bytes);
    g_variant_unref(built);
    return cities;
}

const char* Child(GeonamesCity* city, gsize index) {
    const char* text = nullptr;
    g_variant_get_child(city, index, "&s", &text);
    return text;
}

// The catalogs' text for `key`, else `english`.
const char* Translated(const std::string& key, const char* english) {
    const char* text = dgettext(kTextDomain, key.c_str());
    return std::strcmp(text, key.c_str()) == 0 ? english : text;
}

} // namespace

extern "C" {

gint geonames_get_n_cities(void) {
    return static_cast<gint>(g_variant_n_children(Cities()));
}

GeonamesCity* geonames_get_city(gint index) {
    if (index < 0 || index >= geonames_get_n_cities())
        return nullptr;
    return g_variant_get_child_value(Cities(), static_cast<gsize>(index));
}

void geonames_city_free(GeonamesCity* city) {
    g_variant_unref(city);
}

const gchar* geonames_city_get_name(GeonamesCity* city) {
    return Translated(Child(city, 0), Child(city, 1));
}

const gchar* geonames_city_get_state(GeonamesCity* city) {
    return Translated(std::string(Child(city, 4)) + "." + Child(city, 2), Child(city, 3));
}

const gchar* geonames_city_get_country(GeonamesCity* city) {
    return Translated(Child(city, 4), Child(city, 5));
}

const gchar* geonames_city_get_country_code(GeonamesCity* city) {
    return Child(city, 4);
}

const gchar* geonames_city_get_timezone(GeonamesCity* city) {
    return Child(city, 6);
}

gdouble geonames_city_get_latitude(GeonamesCity* city) {
    gdouble latitude = 0;
    g_variant_get_child(city, 8, "d", &latitude);
    return latitude;
}

gdouble geonames_city_get_longitude(GeonamesCity* city) {
    gdouble longitude = 0;
    g_variant_get_child(city, 9, "d", &longitude);
    return longitude;
}

guint geonames_city_get_population(GeonamesCity* city) {
    guint32 population = 0;
    g_variant_get_child(city, 7, "u", &population);
    return population;
}

} // extern "C"
