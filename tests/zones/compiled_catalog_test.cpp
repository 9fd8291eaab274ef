// The reader of compiled message catalogs, on catalogs made here and on the
// suite's and the machine's geonames catalogs held against the C library's own
// reading of them (gettext); and the names of every catalog of a directory.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <libintl.h>
#include <optional>
#include <span>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "platform/zones/catalog_names.h"
#include "platform/zones/compiled_catalog.h"
#include "platform/zones/zone_files.h"
#include "tests/support/compiled_catalogs.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/scoped_language.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using Entries = CatalogEntries;

void Put(std::string& bytes, std::size_t at, std::uint32_t word, bool big) {
    PutCatalogWord(bytes, at, word, big);
}

std::string Catalog(const Entries& entries, bool big = false, std::uint32_t revision = 0) {
    return CompiledCatalogBytes(entries, big, revision);
}

// The span views the caller's bytes and copies nothing here, so a test that goes on to read
// strings keeps its bytes in a named variable for as long as the catalog.
std::optional<CompiledCatalog> Read(const std::string& bytes) {
    return CompiledCatalog::Read(std::span<const unsigned char>(
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

// Entries are gathered in index order, so comparing the result with what was written checks the
// order of the strings as well as their text.
Entries EntriesOf(const CompiledCatalog& catalog) {
    Entries entries;
    for (std::uint32_t i = 0; i < catalog.Count(); ++i)
        entries.emplace_back(catalog.Original(i), catalog.Translation(i));
    return entries;
}

TEST(CompiledCatalog, ReadsBothByteOrdersAndBothRevisions) {
    const Entries entries = {{"", "Content-Type: text/plain; charset=UTF-8\n"},
                             {"2950159", "Berlin"},
                             {"DE", "Deutschland"},
                             {"DE.16", ""}};
    // The upper half of the revision word is the major revision and the lower half the minor: 1u
    // << 16 | 1u is 0x00010001, major 1 and minor 1.
    for (bool big : {false, true})
        for (std::uint32_t revision : {0u, 1u << 16 | 1u}) {
            const std::string bytes = Catalog(entries, big, revision);
            const std::optional<CompiledCatalog> catalog = Read(bytes);
            ASSERT_TRUE(catalog) << big << " " << revision;
            EXPECT_EQ(EntriesOf(*catalog), entries);
        }
    // A catalog of no strings is still whole: it must read as a catalog with a count of 0, not be
    // refused.
    const std::optional<CompiledCatalog> empty = Read(Catalog({}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Count(), 0u);
}

TEST(CompiledCatalog, RefusesACatalogThatIsNotWhole) {
    const std::string good = Catalog({{"1", "One"}, {"2", "Two"}});
    // The unchanged catalog has to be read first; otherwise the refusals below could come from
    // something other than the change made in each case.
    ASSERT_TRUE(Read(good));
    const auto with = [&](std::size_t at, std::uint32_t word) {
        std::string bytes = good;
        Put(bytes, at, word, false);
        return bytes;
    };
    // Offsets into the little-endian catalog: magic at 0, revision at 4, count at 8, the two
    // tables' offsets at 12 and 16. The originals' table starts at 28, with a length and an offset
    // of four bytes each per string, so two strings take 16 bytes and the translations' table
    // starts at 44. Thus 28 + 4 is the first original's offset and 28 + 16 + 8 the second
    // translation's length. The wrapping count, 0x20000001 times 8 bytes, is 0x100000008, which is
    // just 8 in 32 bits.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no header", good.substr(0, 19)},
        {"another magic", with(0, 0x950412df)},
        {"a later major revision", with(4, 2u << 16)},
        {"more strings than its tables hold", with(8, 1000)},
        {"a count that wraps the tables' size", with(8, 0x20000001)},
        {"its originals' table outside", with(12, 0xFFFFFFF0)},
        {"its translations' table outside", with(16, static_cast<std::uint32_t>(good.size()))},
        {"a string outside", with(28 + 4, 0xFFFFFFFF)},
        {"a string running past the end", with(28 + 16 + 8, 0x7FFFFFFF)},
        {"a string without its NUL", with(28, 2)}, // "1" then its NUL counted in
        {"cut before the last NUL", good.substr(0, good.size() - 1)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Read(c.bytes)) << c.what;
}

// Every entry as the reader reads it and as the C library translates it, in
// the catalog of `language` under `directory`.
void ExpectReadAsGettextReads(const std::string& directory, const char* language) {
    const std::string path = directory + "/" + language + "/LC_MESSAGES/geonames.mo";
    const ResultOf<std::string> bytes = ReadZoneDataFile(path, 64 * 1024 * 1024);
    ASSERT_FALSE(bytes.HasError()) << bytes.result().ErrorString();
    const std::optional<CompiledCatalog> catalog = Read(bytes.value());
    ASSERT_TRUE(catalog) << path;
    // The language and the directory are both set before the first dgettext, which looks its
    // catalog up by them.
    ScopedMessagesLanguage scoped(language);
    UseGazetteerCatalogs(directory);
    // Without a codeset gettext converts its answers to the locale's own, and the bytes could then
    // differ from those in the catalog.
    bind_textdomain_codeset("geonames", "UTF-8"); // as the gazetteer asks for them
    int compared = 0;
    for (std::uint32_t i = 0; i < catalog->Count(); ++i) {
        // An original may hold a NUL, as plural forms do; c_str() would end there and ask gettext
        // for a shorter text, so such entries are passed over below.
        const std::string original(catalog->Original(i));
        const std::string translation(catalog->Translation(i));
        // The header, and what gettext gives no translation for.
        if (original.empty() || translation.empty() || original.find('\0') != std::string::npos)
            continue;
        // For a text it does not find dgettext returns the text itself, so a failed lookup shows
        // up as a mismatch wherever the translation differs from the original.
        ASSERT_EQ(translation, dgettext("geonames", original.c_str())) << path << ": " << original;
        ++compared;
    }
    // Guards against a catalog whose entries were all passed over, which would otherwise pass with
    // nothing compared.
    EXPECT_GT(compared, 0) << path;
    // The directory of a text domain holds for the whole process, so the suite's own is put back
    // for the tests that follow.
    UseGazetteerCatalogs(FixtureCatalogDirectory());
}

TEST(CompiledCatalog, TheSuitesCatalogsReadAsTheCLibraryReadsThem) {
    for (const char* language : {"de", "fr", "es", "cs", "pl"})
        ExpectReadAsGettextReads(FixtureCatalogDirectory(), language);
}

TEST(CompiledCatalog, TheMachinesCatalogsReadAsTheCLibraryReadsThem) {
    int compared = 0;
    for (const char* language : {"de", "fr", "ru", "ja", "ar"}) {
        if (!fs::exists(MachineCatalogDirectory() + "/" + language + "/LC_MESSAGES/geonames.mo"))
            continue;
        ExpectReadAsGettextReads(MachineCatalogDirectory(), language);
        ++compared;
    }
    // One catalog present is enough for the test to count; it is skipped only when none of the
    // five languages is there.
    if (compared == 0)
        GTEST_SKIP() << "no geonames catalogs in " << MachineCatalogDirectory();
}

// Whether `part` holds the city name `key` for GeoNames id `id`, and keeps every
// start under its first byte.
bool Holds(const CatalogPart& part, std::uint32_t id, const std::string& key) {
    // The loop does not stop at a match, so the check of first bytes covers all the starts in the
    // part.
    bool found = false;
    for (std::size_t b = 0; b < 256; ++b)
        for (const std::uint32_t s : part.StartsOf(static_cast<unsigned char>(b))) {
            // A start packs the key's number above its low eight bits and the byte offset of a
            // word within the key in them: 0x1203 is key 18 at byte 3. Offset 0 is the key's
            // beginning, where the whole text is compared.
            const std::uint32_t at = s >> 8;
            const std::size_t start = s & 0xFF;
            const std::string_view text = part.keys.Text(at);
            EXPECT_EQ(static_cast<unsigned char>(text[start]), b);
            found = found || (start == 0 && part.IdOf(at) == id && text == key);
        }
    return found;
}

TEST(CatalogNames, EveryLanguagesCityNamesReadOnAnyNumberOfThreads) {
    const CatalogNames one =
        ReadCatalogNames(FixtureCatalogDirectory(), "geonames", CatalogNamesOf::Cities, 1);
    // Parts are in the order of the language names, which the indexes below rely on: 1 is German
    // and 3 French. The damaged catalog leaves no empty part behind.
    ASSERT_EQ(one.parts.size(), 5u); // cs de es fr pl
    EXPECT_EQ(one.catalogs, 5);
    EXPECT_EQ(one.refused, 1); // the damaged catalog (x-damaged)
    EXPECT_TRUE(Holds(one.parts[0], 900041, "praha"));
    EXPECT_TRUE(Holds(one.parts[1], 900039, "peking"));
    EXPECT_TRUE(Holds(one.parts[1], 900032, "sanktpetersburg"));
    EXPECT_TRUE(Holds(one.parts[3], 900002, "bombay"));
    EXPECT_TRUE(one.parts[1].regions.empty()); // only the cities were asked for
    // The packed keys must match byte for byte, part by part, so neither the order of the parts
    // nor their contents may depend on which thread read what.
    const CatalogNames four =
        ReadCatalogNames(FixtureCatalogDirectory(), "geonames", CatalogNamesOf::Cities, 4);
    ASSERT_EQ(four.parts.size(), one.parts.size());
    for (std::size_t p = 0; p < one.parts.size(); ++p) {
        EXPECT_EQ(four.parts[p].keys.Packed(), one.parts[p].keys.Packed());
        EXPECT_EQ(four.parts[p].cities.size(), one.parts[p].cities.size());
    }
    const CatalogNames regions =
        ReadCatalogNames(FixtureCatalogDirectory(), "geonames", CatalogNamesOf::Regions, 2);
    ASSERT_EQ(regions.parts.size(), 5u);
    EXPECT_TRUE(regions.parts[1].cities.empty());
    bool canada = false;
    // A region's key is a number within its own part's keys, so it is looked up in the same part.
    for (const CatalogRegionName& r : regions.parts[1].regions)
        canada = canada || (r.Code() == "CA" && regions.parts[1].keys.Text(r.key) == "kanada");
    EXPECT_TRUE(canada);
}

TEST(CatalogNames, ACatalogThatCannotBeReadIsCountedAndTheOthersStand) {
    ScratchDir dir;
    const auto place = [&](const std::string& language, const std::string& bytes) {
        fs::create_directories(dir.Path() + "/" + language + "/LC_MESSAGES");
        dir.Write(language + "/LC_MESSAGES/geonames.mo", bytes);
    };
    place("de", Catalog({{"", "Language: de\n"}, {"900039", "Peking"}, {"CN", "China"}}));
    place("fr", "not a catalog");
    // Thirty bytes hold the 28-byte header and only two bytes of the first table.
    place("es", Catalog({{"1", "Uno"}}).substr(0, 30));                 // cut
    fs::create_directories(dir.Path() + "/it/LC_MESSAGES/geonames.mo"); // a directory
    fs::create_directories(dir.Path() + "/nl/LC_MESSAGES");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so the
    // reader has to refuse it without blocking.
    ASSERT_EQ(mkfifo((dir.Path() + "/nl/LC_MESSAGES/geonames.mo").c_str(), 0600), 0);
    fs::create_directories(dir.Path() + "/pt/LC_MESSAGES"); // no catalog of this domain
    dir.Write("README", "a file beside the languages");
    const CatalogNames names = ReadCatalogNames(dir.Path(), "geonames", CatalogNamesOf::Cities, 3);
    ASSERT_EQ(names.parts.size(), 1u);
    EXPECT_TRUE(Holds(names.parts[0], 900039, "peking"));
    // Neither pt, which has no file of this domain, nor README counts as refused.
    EXPECT_EQ(names.refused, 4); // fr, es, it, nl
    // A directory that does not exist gives no parts, rather than an error.
    EXPECT_TRUE(ReadCatalogNames(dir.Path() + "/none", "geonames", CatalogNamesOf::Cities, 2)
                    .parts.empty());
}

} // namespace
