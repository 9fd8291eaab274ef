// What the gazetteer keeps between runs: the catalogs' names merged, the
// cache files written and read back, refused when damaged, stale or of other
// files, and the gazetteer that finds the same with them, without them and
// after the catalogs they were made from changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/zones/cache_file.h"
#include "platform/zones/catalog_cache.h"
#include "platform/zones/catalog_names.h"
#include "platform/zones/city_list_cache.h"
#include "platform/zones/city_table.h"
#include "platform/zones/gazetteer.h"
#include "tests/support/compiled_catalogs.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// An environment variable set (or unset, for nullptr) for the life of the object.
class ScopedVariable {
  public:
    // The old value is copied before the change, because a later setenv or unsetenv may invalidate
    // the pointer getenv returned. Objects for the same variable may nest: each puts back what it
    // found, so they have to end in reverse order, as scopes make them.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        // No old value means the variable was not set at all, so it is unset again. Setting it to
        // an empty string would leave a different environment behind.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name has to outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the next line reads the file. An existing file is replaced whole. A missing directory is not
    // made, and the failure is not reported.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each city name of `names` as "id text", every region's as "code text".
std::multiset<std::string> NamesOf(const CatalogNames& names) {
    // A multiset, so that a name occurring twice counts twice; the merge test needs to see
    // repeats.
    std::multiset<std::string> all;
    for (const CatalogPart& part : names.parts) {
        for (const CatalogCity& city : part.cities)
            all.insert(std::to_string(city.id) + " " + std::string(part.keys.Text(city.key)));
        for (const CatalogRegionName& region : part.regions)
            all.insert(std::string(region.Code()) + " " + std::string(part.keys.Text(region.key)));
    }
    return all;
}

CatalogNames FixtureNames(CatalogNamesOf of = CatalogNamesOf::Both) {
    return ReadCatalogNames(FixtureCatalogDirectory(), "geonames", of, 2);
}

TEST(CatalogMerge, EachNameOnceInTheLanguagesOrder) {
    const CatalogNames parts = FixtureNames();
    const CatalogNames merged = MergedCatalogNames(parts);
    ASSERT_EQ(merged.parts.size(), 1u);
    // One part is left, but the number of catalogs it came from is carried over.
    EXPECT_EQ(merged.catalogs, 5);
    const std::multiset<std::string> before = NamesOf(parts), after = NamesOf(merged);
    // "Londres" for London in French and Spanish, "Bombay" for Mumbai: once.
    EXPECT_EQ(before.count("900011 londres"), 2u);
    EXPECT_EQ(after.count("900011 londres"), 1u);
    EXPECT_EQ(after.count("900002 bombay"), 1u);
    // As sets the two are equal, so merging neither loses a name nor invents one. That the merged
    // multiset is no larger than its own set then shows that no repeat is left.
    EXPECT_EQ(std::set<std::string>(before.begin(), before.end()),
              std::set<std::string>(after.begin(), after.end()));
    EXPECT_EQ(after.size(), std::set<std::string>(after.begin(), after.end()).size());
    // Every city name found by its id where its key begins.
    const CatalogPart& all = merged.parts.front();
    for (const CatalogCity& city : all.cities)
        EXPECT_EQ(all.IdOf(city.key), city.id);
    // One byte into a key is not where a name begins, and 0 is the answer for no city.
    EXPECT_EQ(all.IdOf(all.cities.front().key + 1), 0u);
}

class CacheFiles : public testing::Test {
  protected:
    // The fixture does not make the cache directory itself. The first cache write has to, and one
    // test checks the permissions it gets.
    std::string Path(const char* name) const { return dir_.Path() + "/cache/" + name; }
    ScratchDir dir_;
};

// Two parts of a city list, as a reading sends them.
CityTable TwoParts() {
    CityTable table;
    CityPartBuilder first, second;
    // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and so
    // cannot stand in a function that returns a table.
    EXPECT_TRUE(first.Add({"M\u00fcnchen", "Bayern", "Deutschland", "Munich", "Bavaria", "Germany",
                           "DE", "Europe/Berlin", "2867714", "02"},
                          1260391, 48.14, 11.58));
    EXPECT_TRUE(second.Add({"Tabwakea", "", "Kiribati", "Tabwakea", "", "Kiribati", "KI",
                            "Pacific/Kiritimati", "", ""},
                           2311, 2.02, -157.49));
    EXPECT_TRUE(table.AddPart(first.Bytes()));
    EXPECT_TRUE(table.AddPart(second.Bytes()));
    return table;
}

// The signature is any number the writer chose, and a read must ask for the same one. Munich and
// Tabwakea sit in separate parts, so indexes 0 and 1 also check that the order across parts
// survives.
TEST_F(CacheFiles, ACityListReadsBackAsWrittenForItsSignatureOnly) {
    const CityTable written = TwoParts();
    const std::string path = Path("city-list");
    ASSERT_TRUE(WriteCityListCache(path, 42, written));
    CityTable back;
    ASSERT_TRUE(ReadCityListCache(path, 42, back));
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.City(i).name, written.City(i).name);
        EXPECT_EQ(back.City(i).id, written.City(i).id);
        EXPECT_EQ(back.City(i).zone, written.City(i).zone);
        EXPECT_EQ(back.City(i).population, written.City(i).population);
    }
    // The sound bytes are taken once, before the loop overwrites the file. The first case writes
    // them back unchanged, so only the signature, 43 against 42, can be the reason it is refused.
    const std::string bytes = ReadAll(path);
    const struct {
        const char* what;
        std::string file;
        std::uint64_t signature;
    } refused[] = {
        {"of other files", bytes, 43},
        {"cut short", bytes.substr(0, bytes.size() - 10), 42},
        {"empty", "", 42},
    };
    for (const auto& c : refused) {
        WriteAll(path, c.file);
        CityTable none;
        EXPECT_FALSE(ReadCityListCache(path, c.signature, none)) << c.what;
        // A refusal must leave the table empty, so that a caller can go on to fill it from a real
        // reading.
        EXPECT_EQ(none.size(), 0u) << c.what;
    }
    CityTable none;
    EXPECT_FALSE(ReadCityListCache(Path("none"), 42, none));
}

// The list is read again when the library, its catalogs or the language change.
TEST_F(CacheFiles, ACityListsSignatureFollowsWhatItsReadingDependsOn) {
    // The library here is only a few bytes of text, so the signature has to come from the file
    // itself and not from loading it.
    const std::string library = dir_.Path() + "/libcities.so";
    WriteAll(library, "one");
    const std::string catalogs = FixtureCatalogDirectory();
    ScopedVariable language("LANGUAGE", "de");
    const std::uint64_t before = CityListSignature(library, catalogs);
    EXPECT_EQ(CityListSignature(library, catalogs), before);
    {
        // At the end of this block the language is German again, so each later comparison with the
        // first signature differs in one thing only.
        ScopedVariable french("LANGUAGE", "fr");
        EXPECT_NE(CityListSignature(library, catalogs), before);
    }
    EXPECT_NE(CityListSignature(library, dir_.Path()), before);
    // "other" is two bytes longer than "one", so the change shows in the size even if both writes
    // get the same modification time.
    WriteAll(library, "other");
    EXPECT_NE(CityListSignature(library, catalogs), before);
}

TEST_F(CacheFiles, CatalogNamesReadBackAsWrittenForTheirSignatureOnly) {
    const CatalogNames names = MergedCatalogNames(FixtureNames());
    const std::string path = Path("city-names");
    ASSERT_TRUE(WriteCatalogCache(path, 42, names));
    // Only the owner may read, write or enter the directory. The mask drops the bits outside the
    // ordinary permissions before comparing.
    EXPECT_EQ(fs::status(dir_.Path() + "/cache").permissions() & fs::perms::all,
              fs::perms::owner_all);
    const std::optional<CatalogNames> back = ReadCatalogCache(path, 42);
    ASSERT_TRUE(back);
    EXPECT_EQ(NamesOf(*back), NamesOf(names));
    EXPECT_EQ(back->catalogs, names.catalogs);
    ASSERT_EQ(back->parts.size(), 1u);
    // The starts are compared for all 256 first bytes, those with none included. std::equal with
    // both ends given also fails when the lengths differ.
    for (int b = 0; b < 256; ++b) {
        const auto first = static_cast<unsigned char>(b);
        const std::span<const std::uint32_t> read = back->parts[0].StartsOf(first),
                                             written = names.parts[0].StartsOf(first);
        EXPECT_TRUE(std::equal(read.begin(), read.end(), written.begin(), written.end())) << b;
    }
    EXPECT_FALSE(ReadCatalogCache(path, 43)); // made from other catalogs
    EXPECT_FALSE(ReadCatalogCache(Path("none"), 42));
    // An empty path is what UserCachePath gives when there is nowhere to keep files, so it has to
    // read as no cache.
    EXPECT_FALSE(ReadCatalogCache("", 42));
    // No file is left beside it.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir_.Path() + "/cache"), fs::directory_iterator()), 1);
}

TEST_F(CacheFiles, ADamagedFileIsRefusedWhole) {
    const std::string path = Path("city-names");
    ASSERT_TRUE(WriteCatalogCache(path, 7, MergedCatalogNames(FixtureNames())));
    const std::string good = ReadAll(path);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in its header", good.substr(0, 20)},
        {"cut in its payload", good.substr(0, good.size() - 1)},
        {"a byte too many", good + "x"},
        {"a byte changed",
         [&] {
             std::string b = good;
             // One flipped bit leaves the length as it was, so a check of sizes alone would accept
             // this file.
             b[b.size() / 2] ^= 0x20;
             return b;
         }()},
        {"another kind", "HXCITIES" + good.substr(8)},
        {"another version",
         [&] {
             std::string b = good;
             // The kind fills bytes 0 to 7, so byte 8 is the first of the version.
             b[8] ^= 1;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        WriteAll(path, c.bytes);
        EXPECT_FALSE(ReadCatalogCache(path, 7)) << c.what;
    }
    // The file has to go first, since a directory cannot be made under a name that a file holds.
    fs::remove(path);
    fs::create_directory(path); // not a regular file
    EXPECT_FALSE(ReadCatalogCache(path, 7));
}

// Files that hash as written but whose names do not hold together: made with
// the writer's own framing.
TEST_F(CacheFiles, NamesThatDoNotHoldTogetherAreRefused) {
    // These two structs repeat the layout the reader expects: four 32-bit numbers each, with no
    // padding between them. If the format changes, they have to change with it, and the sound file
    // read below shows whether they still agree.
    struct Counts {
        std::uint32_t parts, catalogs, refused, unused;
    };
    struct PartSizes {
        std::uint32_t keys, cities, regions, unused;
    };
    NameKeys keys;
    // Add returns where the key begins in the packed bytes; cities and regions refer to their
    // names by that offset.
    const std::uint32_t peking = keys.Add("Peking"), china = keys.Add("China");
    std::string packed = keys.Packed();
    packed.resize((packed.size() + 3) / 4 * 4, '\0');
    const auto file = [&](std::string k, std::vector<CatalogCity> cities,
                          std::vector<CatalogRegionName> regions) {
        CacheWriter out;
        out.Put(Counts{1, 1, 0, 0});
        // The header gives the length of the keys before padding, while the bytes written are
        // padded.
        out.Put(PartSizes{static_cast<std::uint32_t>(k.size()),
                          static_cast<std::uint32_t>(cities.size()),
                          static_cast<std::uint32_t>(regions.size()), 0});
        std::string padded = k;
        // Rounded up to a multiple of four, so that the 32-bit fields after the keys stay aligned:
        // 6 bytes become (6 + 3) / 4 * 4 = 8.
        padded.resize((padded.size() + 3) / 4 * 4, '\0');
        out.Piece(padded.data(), padded.size());
        out.PutAll(cities);
        out.PutAll(regions);
        return out.Commit(Path("names"), "HXCATNAM", 1, 9);
    };
    CatalogRegionName cn;
    // copy() adds no NUL, so the end of the code comes from the struct's own initial bytes.
    std::string("CN").copy(cn.code, 2);
    cn.key = china;
    CatalogRegionName open = cn;
    std::fill(std::begin(open.code), std::end(open.code), 'X'); // no NUL
    // A sound file goes through the same writer first. Without it, a mistake in the framing would
    // make the cases below pass for the wrong reason.
    ASSERT_TRUE(file(keys.Packed(), {{peking, 900039}}, {cn}));
    ASSERT_TRUE(ReadCatalogCache(Path("names"), 9)); // the framing is right
    // A packed key is a length byte, its letters, a count of starts, then the starts. So
    // \2ab\2\0\5 is "ab" with starts 0 and 5, and 5 lies beyond its two letters; \2ab\2\1\0 has
    // them descending. Five bytes of the first key leave four letters where its length says six.
    // China was added after Peking, so listing it first puts the offsets out of order. Strings
    // holding NULs are given their length, or they would end at the first one.
    const struct {
        const char* what;
        std::string keys;
        std::vector<CatalogCity> cities;
        std::vector<CatalogRegionName> regions;
    } cases[] = {
        {"a name inside a key", keys.Packed(), {{peking + 1, 900039}}, {}},
        {"a name beyond the keys", keys.Packed(), {{1000, 900039}}, {}},
        {"a city without an id", keys.Packed(), {{peking, 0}}, {}},
        {"cities out of their keys' order", keys.Packed(), {{china, 1}, {peking, 2}}, {}},
        {"a code without its end", keys.Packed(), {}, {open}},
        {"a key of no length", std::string("\0\1\0", 3), {}, {}},
        {"a key running past the keys", keys.Packed().substr(0, 5), {}, {}},
        {"a start beyond its key", std::string("\2ab\2\0\5", 6), {}, {}},
        {"starts out of order", std::string("\2ab\2\1\0", 6), {}, {}},
    };
    for (const auto& c : cases) {
        // The write has to succeed, or the read would refuse a missing or earlier file and prove
        // nothing about this case.
        ASSERT_TRUE(file(c.keys, c.cities, c.regions)) << c.what;
        EXPECT_FALSE(ReadCatalogCache(Path("names"), 9)) << c.what;
    }
}

TEST_F(CacheFiles, TheCatalogsSignatureChangesWithAnyCatalog) {
    const std::string dir = dir_.Path() + "/locale";
    // Writes a catalog where gettext looks for it, replacing the one already there for that
    // language.
    const auto place = [&](const char* language, const std::string& bytes) {
        fs::create_directories(dir + "/" + language + "/LC_MESSAGES");
        WriteAll(dir + "/" + language + "/LC_MESSAGES/geonames.mo", bytes);
    };
    place("de", CompiledCatalogBytes({{"900039", "Peking"}}));
    const std::uint64_t first = CatalogSignature(dir, "geonames");
    EXPECT_EQ(CatalogSignature(dir, "geonames"), first);
    EXPECT_NE(CatalogSignature(dir, "other"), first);
    place("fr", CompiledCatalogBytes({{"900039", "P\u00e9kin"}}));
    const std::uint64_t added = CatalogSignature(dir, "geonames");
    EXPECT_NE(added, first);
    // The extra letter changes the file's size, so the signature need not rely on the two writes
    // having different times.
    place("de", CompiledCatalogBytes({{"900039", "Pekingg"}})); // one byte more
    EXPECT_NE(CatalogSignature(dir, "geonames"), added);
    const std::uint64_t changed = CatalogSignature(dir, "geonames");
    fs::remove(dir + "/fr/LC_MESSAGES/geonames.mo");
    EXPECT_NE(CatalogSignature(dir, "geonames"), changed);
}

// The gazetteer with its cache files: the same cities found with them as
// without, again after they are damaged, and never from files of catalogs
// that changed since.
class GazetteerCache : public testing::Test {
  protected:
    void SetUp() override {
        // The tests rewrite and remove catalogs, so they work on a copy and leave the suite's own
        // alone.
        fs::copy(FixtureCatalogDirectory(), dir_.Path() + "/locale", fs::copy_options::recursive);
        // The suite's library binds its catalogs when it is first loaded: it is
        // loaded before they are bound to the copies.
        ASSERT_FALSE(LoadGazetteer().HasError());
        UseGazetteerCatalogs(dir_.Path() + "/locale");
        SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
    }
    // Catalogs and library are settings of the whole process. They go back before the members are
    // destroyed, so later tests do not look in the scratch directory.
    void TearDown() override {
        UseGazetteerCatalogs(FixtureCatalogDirectory());
        SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
    }
    static std::vector<std::string> Found(const char* query) {
        // Setting the library again drops the list in memory. Without this a second search would
        // be answered from memory and never touch the cache files.
        SetGazetteerLibrary(FixtureGazetteerLibrary().c_str()); // loaded again
        std::vector<std::string> names;
        const ResultOf<std::vector<GazetteerCity>> found = FindCities(query, 10);
        // A failed search has an empty value, so it returns no names here; the time limit test
        // relies on that.
        for (const GazetteerCity& c : found.value())
            names.push_back(c.englishName + " " + c.zone);
        return names;
    }
    std::string Cache(const char* name) const { return dir_.Path() + "/cache/horalux/" + name; }

    // Declared before the variable, whose value is built from this path. Both are ready before
    // SetUp runs, so the load there already sees the scratch cache directory.
    ScratchDir dir_;
    ScopedVariable cache_{"XDG_CACHE_HOME", (dir_.Path() + "/cache").c_str()};
};

TEST_F(GazetteerCache, FindsTheSameWithItsFilesWithoutThemAndAfterTheyAreDamaged) {
    const std::vector<std::string> peking = {"Beijing Asia/Shanghai"};
    const std::vector<std::string> chennai = {"Chennai Asia/Kolkata"};
    EXPECT_EQ(Found("Peking"), peking); // read, and kept
    ASSERT_TRUE(fs::exists(Cache("city-names")));
    ASSERT_TRUE(fs::exists(Cache("city-list")));
    const std::string kept = ReadAll(Cache("city-names"));
    EXPECT_EQ(Found("Peking"), peking); // from the files
    EXPECT_EQ(Found("Madras"), chennai);
    // Cut to 100 bytes, the file must be refused and the catalogs read again, with no difference
    // in what is found.
    WriteAll(Cache("city-names"), kept.substr(0, 100));
    EXPECT_EQ(Found("Peking"), peking);
    EXPECT_EQ(Found("Madras"), chennai);
    // Byte for byte the same as before, so writing the same names twice must give the same file.
    EXPECT_EQ(ReadAll(Cache("city-names")), kept); // written anew
    // A comma's regions are kept at their first use.
    EXPECT_EQ(Found("London, Kanada"), std::vector<std::string>{"London America/Toronto"});
    EXPECT_TRUE(fs::exists(Cache("region-names")));
    // The second search loads again, now with the region names already kept.
    EXPECT_EQ(Found("London, Kanada"), std::vector<std::string>{"London America/Toronto"});
}

// A kept list is taken without reading the library: a load that could not wait
// for a reading at all finds the same.
TEST_F(GazetteerCache, AKeptCityListNeedsNoReadingOfTheLibrary) {
    const std::vector<std::string> mumbai = {"Mumbai Asia/Kolkata", "Mumbra Asia/Kolkata"};
    EXPECT_EQ(Found("Mum"), mumbai);
    // With no time allowed a reading of the library cannot finish, so finding the cities shows
    // that they came from the kept file.
    SetGazetteerTimeLimit(std::chrono::milliseconds(0));
    EXPECT_EQ(Found("Mum"), mumbai);
    const std::string kept = ReadAll(Cache("city-list"));
    WriteAll(Cache("city-list"), kept.substr(0, kept.size() / 2));
    EXPECT_TRUE(Found("Mum").empty()); // read again, which no time allows
    // The limit holds for the whole process, so it has to be put back for the tests that follow.
    // The checks above are EXPECTs, so a failure there still reaches this line.
    SetGazetteerTimeLimit(std::chrono::milliseconds(5000));
    EXPECT_EQ(Found("Mum"), mumbai);
    EXPECT_EQ(ReadAll(Cache("city-list")), kept); // written anew
}

TEST_F(GazetteerCache, NamesOfCatalogsThatChangedAreReadAgain) {
    // This first search keeps files for the catalogs as they are now, which the changes below must
    // make stale.
    EXPECT_EQ(Found("Peking").size(), 1u);
    const std::string german = dir_.Path() + "/locale/de/LC_MESSAGES/geonames.mo";
    WriteAll(german, CompiledCatalogBytes({{"", "Language: de\n"}, {"900039", "Pekingstadt"}}));
    EXPECT_EQ(Found("Pekingstadt"), std::vector<std::string>{"Beijing Asia/Shanghai"});
    fs::remove(german);
    // The German catalog alone gave this name. Finding it now would mean a stale file had been
    // used.
    EXPECT_TRUE(Found("Peking").empty());
    EXPECT_EQ(Found("P\u00e9kin").size(), 1u); // French is still there
}

TEST_F(GazetteerCache, WithoutAPlaceToKeepThemEveryFirstSearchReadsThemAll) {
    dir_.Write("cache", "a file where the directory would be");
    EXPECT_EQ(Found("Peking"), std::vector<std::string>{"Beijing Asia/Shanghai"});
    ScopedVariable noCache("XDG_CACHE_HOME", nullptr);
    // With neither variable set there is no directory to build a path from, so the path is empty
    // and the search works from the catalogs alone.
    ScopedVariable noHome("HOME", nullptr);
    EXPECT_EQ(UserCachePath("city-names"), "");
    EXPECT_EQ(Found("Peking"), std::vector<std::string>{"Beijing Asia/Shanghai"});
    // A relative XDG_CACHE_HOME is passed over and the path built from HOME instead. This object
    // and the next sit on top of the two that unset the variables; they end in reverse order,
    // which brings the first values back.
    ScopedVariable relative("XDG_CACHE_HOME", "relative/cache");
    ScopedVariable home("HOME", "/home/someone");
    EXPECT_EQ(UserCachePath("city-names"), "/home/someone/.cache/horalux/city-names");
}

} // namespace
