// Message catalogs: the tests' German one as msgfmt compiled it, and catalogs made
// here byte by byte in both byte orders, whole and broken.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "core_fixture.h"
#include "platform/core/message_catalog.h"

namespace {

// Runs MessageCatalog over a compiled German catalog on disk and over small catalogs built in
// memory by MoFile, and compares what Find returns. Catalogs come in through Load for a path, or
// through FromBytes for bytes with a name to use in error messages. Find then takes a key, a count
// that picks the plural form and the encoding wanted, and gives null where no usable translation
// exists. Several broken catalogs are one good image with a word or a byte overwritten, so those
// tests depend on the offsets that MoFile lays down.
const std::string kGerman = std::string(HORALUX_TEST_TRANSLATIONS) + "/de/LC_MESSAGES/horalux.mo";

// Find gives null for no translation, and a std::string must not be made from null. The marker
// also turns the comparisons into ones of contents, where two const char pointers in EXPECT_EQ
// would be compared by address.
std::string Text(const char* found) {
    return found ? found : "<none>";
}

// The check is an EXPECT because gtest's ASSERT macros return without a value, which a function
// returning a catalog cannot do.
MessageCatalog Loaded(const std::string& path) {
    ResultOf<MessageCatalog> read = MessageCatalog::Load(path);
    EXPECT_FALSE(read.HasError()) << read.result().ErrorString();
    return read.release();
}

TEST(MessageCatalogTest, FindsTheTranslationsOfTheTestsGermanCatalog) {
    const MessageCatalog de = Loaded(kGerman);
    const auto cp1252 = [&](const char* context, const char* english, unsigned long n = 1) {
        return Text(de.Find(MessageCatalog::Key(context, english), n, TextCode::Cp1252));
    };
    const auto utf8 = [&](const char* context, const char* english, unsigned long n = 1) {
        return Text(de.Find(MessageCatalog::Key(context, english), n, TextCode::Utf8));
    };
    EXPECT_EQ(cp1252(nullptr, "Cancel"), "Abbrechen");
    // The literal is split because a hex escape takes in as many hex digits as follow it: unsplit,
    // the b and e of "bernehmen" would join \xDC. The same goes for the \xDF before "en" further
    // down.
    EXPECT_EQ(cp1252(nullptr, "OK"), "\xDC"
                                     "bernehmen");
    EXPECT_EQ(utf8(nullptr, "OK"), "\xC3\x9C"
                                   "bernehmen");
    // One English text in two contexts, and none without a context.
    EXPECT_EQ(cp1252("window menu", "&Close"), "&Schlie\xDF"
                                               "en");
    EXPECT_EQ(cp1252("button", "&Close"), "S&chlie\xDF"
                                          "en");
    EXPECT_EQ(cp1252(nullptr, "&Close"), "<none>");
    EXPECT_EQ(cp1252("window", "&Close"), "<none>");
    // Plural forms by the catalog's rule.
    EXPECT_EQ(cp1252(nullptr, "%d location", 1), "%d Ort");
    // Zero takes the plural form here, so a count of 0 must reach the rule as a number and not be
    // taken for "no count given".
    EXPECT_EQ(cp1252(nullptr, "%d location", 0), "%d Orte");
    EXPECT_EQ(cp1252(nullptr, "%d location", 2), "%d Orte");
    // Code page 1252 has no L with stroke: the text is English there, whole in UTF-8.
    EXPECT_EQ(cp1252(nullptr, "Sample city"), "<none>");
    // The bytes are C5 81, C3 B3, d, C5 BA. The literal is split before the d because d is a hex
    // digit too.
    EXPECT_EQ(utf8(nullptr, "Sample city"), "\xC5\x81\xC3\xB3"
                                            "d\xC5\xBA");
    // A translation may put the arguments in another order, but not read others.
    EXPECT_EQ(cp1252(nullptr, "%s of %s"), "%2$s vor %1$s");
    EXPECT_EQ(cp1252(nullptr, "%s in %s"), "<none>");
    // Asking again in UTF-8 shows that the entry is refused for its arguments. Had only the code
    // page been at fault, as with "Sample city", the UTF-8 text would be found.
    EXPECT_EQ(utf8(nullptr, "%s in %s"), "<none>");
    EXPECT_EQ(cp1252(nullptr, "Not in the catalog"), "<none>");
    EXPECT_EQ(de.Plural().FormCount(), 2u);
}

TEST(MessageCatalogTest, AMovedCatalogKeepsItsTextsWhereTheyWere) {
    MessageCatalog de = Loaded(kGerman);
    // Callers may hold the returned pointer for as long as the texts live, so the move must hand
    // over the storage and not copy it. The text is asked for before the move so that there is an
    // address to compare.
    const char* before = de.Find("Cancel", 1, TextCode::Cp1252);
    MessageCatalog moved = std::move(de);
    // Both sides are const char pointers, so this compares addresses. The next line then reads
    // through the old pointer to show that the text behind it is still there.
    EXPECT_EQ(moved.Find("Cancel", 1, TextCode::Cp1252), before);
    EXPECT_EQ(Text(before), "Abbrechen");
}

// A text with 0 bytes in it (plural forms), whole.
template <std::size_t N> std::string Z(const char (&s)[N]) {
    // N counts the 0 that ends the literal, so N - 1 drops that one and keeps those inside. "%d
    // day\0%d days" has N = 15 and gives 14 bytes, where a string made from the bare pointer would
    // stop after the first 6.
    return std::string(s, N - 1);
}

// A catalog file as msgfmt lays it out (without the optional hash table).
struct Pair {
    // May be a plain text, a context and a text joined by \x04, or a singular and a plural joined
    // by a 0 byte. The empty original marks the catalog's header.
    std::string original;
    std::string translation;
};

// Overwrites four bytes that must already exist, so at + 4 may not pass out.size(). For 0x950412de
// the little-endian order gives DE 12 04 95 and the big-endian one 95 04 12 DE.
void PutWord(std::string& out, std::size_t at, std::uint32_t w, bool bigEndian) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>(bigEndian ? w >> (24 - 8 * i) : w >> (8 * i));
}

std::string MoFile(const std::vector<Pair>& pairs, bool bigEndian = false,
                   std::uint32_t revision = 0) {
    const std::uint32_t n = static_cast<std::uint32_t>(pairs.size());
    // The header takes 28 bytes and each table 8 bytes a pair. With two pairs the originals' table
    // is at 28, the translations' at 44, and the strings start at 60. The words at 20 and 24 stay
    // 0, which says there is no hash table.
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::string out(translations + 8 * n, '\0');
    PutWord(out, 0, 0x950412de, bigEndian);
    PutWord(out, 4, revision, bigEndian);
    PutWord(out, 8, n, bigEndian);
    PutWord(out, 12, originals, bigEndian);
    PutWord(out, 16, translations, bigEndian);
    for (int table = 0; table < 2; ++table)
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::string& s = table == 0 ? pairs[i].original : pairs[i].translation;
            const std::uint32_t at = (table == 0 ? originals : translations) + 8 * i;
            // The stored length leaves out the ending 0 byte, though that byte is in the file. A
            // reader can therefore check that it stands right after the string.
            PutWord(out, at, static_cast<std::uint32_t>(s.size()), bigEndian);
            // The offset is the current end of the file, so it has to be written before the string
            // is appended.
            PutWord(out, at + 4, static_cast<std::uint32_t>(out.size()), bigEndian);
            out += s;
            out += '\0';
        }
    return out;
}

// Stands as the translation of the empty original. It sets three forms: a count of 1 takes form 0,
// a count of 2 takes form 1, and other counts, 0 among them, take form 2.
const std::string kHeader = "Content-Type: text/plain; charset=UTF-8\n"
                            "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n==2 ? 1 : 2);\n";

TEST(MessageCatalogTest, ReadsBothByteOrders) {
    const std::vector<Pair> pairs = {{"", kHeader},
                                     {"Help", "Aide"},
                                     {std::string("menu\x04") + "&Close", "&Fermer"},
                                     {Z("%d day\0%d days"), Z("%d a\0%d b\0%d c")}};
    for (bool bigEndian : {false, true}) {
        ResultOf<MessageCatalog> read = MessageCatalog::FromBytes(MoFile(pairs, bigEndian), "x.mo");
        ASSERT_FALSE(read.HasError()) << read.result().ErrorString();
        const MessageCatalog& c = read.value();
        // Four pairs go in and three are counted: the header is no text to look up.
        EXPECT_EQ(c.Size(), 3u);
        EXPECT_EQ(Text(c.Find("Help", 1, TextCode::Cp1252)), "Aide");
        EXPECT_EQ(Text(c.Find(MessageCatalog::Key("menu", "&Close"), 1, TextCode::Utf8)),
                  "&Fermer");
        // A plural entry is found by its singular alone, without the 0 byte and the plural behind
        // it. The counts 1, 2 and 9 then give forms 0, 1 and 2 by kHeader's rule.
        EXPECT_EQ(Text(c.Find("%d day", 1, TextCode::Cp1252)), "%d a");
        EXPECT_EQ(Text(c.Find("%d day", 2, TextCode::Cp1252)), "%d b");
        EXPECT_EQ(Text(c.Find("%d day", 9, TextCode::Utf8)), "%d c");
    }
}

TEST(MessageCatalogTest, LeavesOutTranslationsThatCannotStandForTheirText) {
    // Unusable entries are dropped one at a time and the load still succeeds, which "Kept" at the
    // end shows. In "Gut\xC3(" the byte C3 opens a two-byte UTF-8 sequence, but "(" cannot
    // continue one.
    const std::vector<Pair> pairs = {{"", kHeader},
                                     {"Bad bytes", "Gut\xC3("},               // not UTF-8
                                     {"Writes %s", "Schreibt %n"},            // %n
                                     {"%d of %d", "%d von %s"},               // another kind
                                     {Z("%d day\0%d days"), Z("%d a\0%d b")}, // two of three forms
                                     {Z("%d hour\0%d hours"), Z("%d x\0%s y\0%d z")},
                                     {"Kept", "Behalten"}};
    ResultOf<MessageCatalog> read = MessageCatalog::FromBytes(MoFile(pairs), "x.mo");
    ASSERT_FALSE(read.HasError()) << read.result().ErrorString();
    const MessageCatalog& c = read.value();
    EXPECT_EQ(Text(c.Find("Bad bytes", 1, TextCode::Utf8)), "<none>");
    EXPECT_EQ(Text(c.Find("Writes %s", 1, TextCode::Cp1252)), "<none>");
    EXPECT_EQ(Text(c.Find("%d of %d", 1, TextCode::Cp1252)), "<none>");
    // An entry with too few forms stays usable for the forms it has: a count of 2 asks for form 1,
    // which is there, while 5 asks for form 2.
    EXPECT_EQ(Text(c.Find("%d day", 2, TextCode::Cp1252)), "%d b");
    EXPECT_EQ(Text(c.Find("%d day", 5, TextCode::Cp1252)), "<none>");  // the form it lacks
    // Form 0, "%d x", would suit a count of 1 by itself. Form 1 reads %s where the English passes
    // a number, and that takes the whole entry out.
    EXPECT_EQ(Text(c.Find("%d hour", 1, TextCode::Cp1252)), "<none>"); // one form reads a text
    EXPECT_EQ(Text(c.Find("Kept", 1, TextCode::Cp1252)), "Behalten");
}

TEST(MessageCatalogTest, OfTwoTranslationsOfOneTextTheFirstUsableCounts) {
    // Out of order, as a tool other than msgfmt may write them.
    const std::vector<Pair> pairs = {{"Zone", "Zone 1"},   {"", kHeader},
                                     {"Open", "Auf\xC3("}, {"Open", "Offen"},
                                     {"Open", "Oeffnen"},  {"Close", "\xC5\x81 zu"}};
    ResultOf<MessageCatalog> read = MessageCatalog::FromBytes(MoFile(pairs), "x.mo");
    ASSERT_FALSE(read.HasError()) << read.result().ErrorString();
    const MessageCatalog& c = read.value();
    EXPECT_EQ(Text(c.Find("Open", 1, TextCode::Cp1252)), "Offen");
    EXPECT_EQ(Text(c.Find("Zone", 1, TextCode::Utf8)), "Zone 1");
    // U+0141 has no byte in code page 1252: only the UTF-8 text is there.
    EXPECT_EQ(Text(c.Find("Close", 1, TextCode::Cp1252)), "<none>");
    EXPECT_EQ(Text(c.Find("Close", 1, TextCode::Utf8)), "\xC5\x81 zu");
    // A key has to match in full: "Clos" is a prefix of "Close" and finds nothing.
    EXPECT_EQ(Text(c.Find("Clos", 1, TextCode::Utf8)), "<none>");
    // Of six pairs the header and the badly encoded "Open" are not counted. "Oeffnen" is, although
    // the lookup of "Open" gives "Offen".
    EXPECT_EQ(c.Size(), 4u); // the bad bytes left out
}

TEST(MessageCatalogTest, TextsFirstAskedForOnSeveralThreadsAreOneText) {
    MessageCatalog de = Loaded(kGerman);
    constexpr int kThreads = 4;
    // Each thread writes only its own row, and the rows are read after the joins, so the array
    // needs no lock.
    const char* seen[kThreads][2] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // No text is asked for before the threads start, so the first requests for each
            // encoding may run at the same time. Warming the catalog up beforehand would defeat
            // the test.
            seen[t][0] = de.Find("Cancel", 1, TextCode::Cp1252);
            seen[t][1] = de.Find("Cancel", 1, TextCode::Utf8);
        });
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(Text(seen[t][0]), "Abbrechen");
        // Compares addresses, not contents: the threads must share one stored text for each
        // encoding, not equal copies.
        EXPECT_EQ(seen[t][0], seen[0][0]);
        EXPECT_EQ(seen[t][1], seen[0][1]);
    }
}

TEST(MessageCatalogTest, RefusesWhatIsNoWholeCatalog) {
    const std::string good = MoFile({{"", kHeader}, {"Help", "Hilfe"}});
    struct Case {
        const char* name;
        std::string bytes;
        const char* cause;
    };
    std::string badMagic = good;
    badMagic[0] = 'x';
    std::string tableOut = good;
    // Word 16 holds the offset of the translations' table. Set to the file's size, it puts the
    // table's 16 bytes wholly outside.
    PutWord(tableOut, 16, static_cast<std::uint32_t>(good.size()), false);
    std::string stringOut = good;
    // 28 + 8 + 4 is 40: past the header and the first pair's entry, then past the length of the
    // second. That is the offset word of "Help", which now starts at the file's end.
    PutWord(stringOut, 28 + 8 + 4, static_cast<std::uint32_t>(good.size()), false);
    std::string noEnd = good;
    noEnd.back() = 'x'; // the last translation's 0 byte
    std::string hugeCount = good;
    // Worked out in 32 bits, 28 + 8 * 0xFFFFFFFF wraps round to 20 and would seem to fit. The
    // reader has to reach "cut short" in spite of that.
    PutWord(hugeCount, 8, 0xFFFFFFFF, false);
    const Case cases[] = {
        {"empty", "", "not a message catalog"},
        {"short", good.substr(0, 20), "not a message catalog"},
        {"magic", badMagic, "not a message catalog"},
        {"revision 2", MoFile({{"", kHeader}}, false, 2u << 16), "unknown revision"},
        {"table past the end", tableOut, "cut short"},
        {"string past the end", stringOut, "cut short"},
        {"string without its end", noEnd, "cut short"},
        {"count past the file", hugeCount, "cut short"},
        {"plural rule", MoFile({{"", "Plural-Forms: nplurals=2; plural=n +;\n"}, {"a", "b"}}),
         "plural rule"},
        {"charset", MoFile({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"a", "b"}}),
         "UTF-8"},
    };
    for (const Case& c : cases) {
        ResultOf<MessageCatalog> read = MessageCatalog::FromBytes(c.bytes, "de/horalux.mo");
        ASSERT_TRUE(read.HasError()) << c.name;
        // The name handed to FromBytes must come back in the message, so that a user can tell
        // which catalog was refused.
        EXPECT_NE(read.result().ErrorString().find("de/horalux.mo"), std::string::npos) << c.name;
        EXPECT_NE(read.result().ErrorString().find(c.cause), std::string::npos)
            << c.name << ": " << read.result().ErrorString();
    }
    // Revision 1 (with system-dependent strings, which these texts never use) reads.
    EXPECT_FALSE(
        MessageCatalog::FromBytes(MoFile({{"", kHeader}}, false, 1u << 16), "x").HasError());
}

using MessageCatalogFileTest = TempDirTest;

TEST_F(MessageCatalogFileTest, ReportsAMissingOrUnreadableFileByName) {
    ResultOf<MessageCatalog> missing = MessageCatalog::Load(Path("none.mo"));
    ASSERT_TRUE(missing.HasError());
    EXPECT_NE(missing.result().ErrorString().find("none.mo"), std::string::npos);
    // These four bytes are the right magic number in little-endian order with nothing after it, so
    // the load must fail on the length and not on the magic.
    WriteText(Path("short.mo"), "\xde\x12\x04\x95");
    EXPECT_TRUE(MessageCatalog::Load(Path("short.mo")).HasError());
    WriteText(Path("whole.mo"), MoFile({{"", kHeader}, {"Help", "Hilfe"}}));
    ResultOf<MessageCatalog> whole = MessageCatalog::Load(Path("whole.mo"));
    ASSERT_FALSE(whole.HasError());
    EXPECT_EQ(Text(whole.value().Find("Help", 1, TextCode::Cp1252)), "Hilfe");
}

} // namespace
