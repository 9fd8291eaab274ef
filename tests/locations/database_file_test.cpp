/*
 * Saves and loads the location list's binary file and checks which bytes are accepted, corrected
 * or refused. Most tests serialise a list in memory, change chosen bytes, write them as
 * ZONEBOOK.DTA and load that. The global LocationList is the shared state: SaveLocations writes it
 * out, and LoadLocations replaces it on success and leaves it alone on failure. Tests therefore
 * reset it or plant a sentinel before a load whose effect on it they check, so that an older list
 * cannot pass for the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "locations/builtin_locations.h"
#include "locations/database_file.h"
#include "locations_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Offset of record i, counted from 0. Four words come first (type, count, limit, delta), then
// records of 156 bytes, then one Duplicates byte: 340 records take 8 + 156 * 340 + 1 = 53049
// bytes.
constexpr std::size_t RecordAt(int i) {
    return 8 + 156 * static_cast<std::size_t>(i);
}
// Skips the record's own type word. Within the body the name starts at 0 and fills 51 bytes, the
// region starts at 89 with 41, and the code at 130 with 11.
constexpr std::size_t BodyAt(int i) {
    return RecordAt(i) + 2;
}

// The bytes a save would put in the file, made without touching the disk. The types are registered
// first because the stream writes each object's type word. The status is checked with EXPECT,
// since a fatal ASSERT cannot be used in a function that returns a value.
Bytes Serialize(const TLocationCollection& list) {
    RegisterLocationStreamTypes();
    TMemStream s;
    s.Put(&list);
    EXPECT_EQ(s.Status(), stOk);
    return s.Bytes();
}

// Limit equals the number of names, so the list is exactly full, and no names give a limit of 0.
// Callers pass the names in ascending order, which lets RecordAt(i) address the i-th name.
std::unique_ptr<TLocationCollection> SmallList(std::initializer_list<const char*> names) {
    auto list = std::make_unique<TLocationCollection>(static_cast<int>(names.size()), 1);
    for (const char* n : names)
        list->Insert(
            std::make_unique<TLocation>(n, -5, 0, 0, 0, 0, 1, 1, 4, 5, 1, 10, 1, "Region", "123"));
    return list;
}

// Low byte first, keeping the lower 16 bits: 16381 is stored as FD 3F, and -1 as FF FF, which is
// how the negative counts and limits are planted.
void PutWord(Bytes& b, std::size_t at, int value) {
    b[at] = static_cast<std::uint8_t>(value);
    b[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

class DatabaseFileTest : public ScratchDirTest {
  protected:
    // A sentinel list: a failed load must leave it in place.
    void SetSentinel() {
        // Needed again before each load that should fail, since a load that succeeds replaces the
        // list.
        LocationList = SmallList({"Sentinel"});
        sentinel_ = LocationList.get();
    }
    // Compares addresses, not contents: a failed load may not even swap in an equal list.
    bool SentinelKept() const { return LocationList.get() == sentinel_; }

  private:
    // Not owned, and only compared: after a successful load it may point to a list that is gone.
    const TLocationCollection* sentinel_ = nullptr;
};

TEST_F(DatabaseFileTest, BuiltInListRoundTrip) {
    BuildBuiltinLocations();
    // Reserved bytes are carried through, whatever they hold.
    for (int i = 0; i < 340; i += 7)
        for (int k = 0; k < kLocationReservedSize; ++k)
            LocationList->At(i)->Reserved[k] = static_cast<unsigned char>(i + k);
    // Taken before the save, as the reference for the file, the loaded list and the second save.
    Bytes before = Serialize(*LocationList);

    EXPECT_FALSE(SaveLocations().HasError());
    Bytes file = ReadBytes("ZONEBOOK.DTA");
    ASSERT_EQ(file.size(), 53049u);
    // Type word 0x97, count and limit both 0x0154 (340), delta 1, then the first record's type
    // word, 0x96.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 10),
              (Bytes{0x97, 0x00, 0x54, 0x01, 0x54, 0x01, 0x01, 0x00, 0x96, 0x00}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[BodyAt(0)])), "Adelaide, Austl.");
    EXPECT_EQ(Bytes(file.begin() + BodyAt(0) + 51, file.begin() + BodyAt(0) + 57),
              (Bytes{0x84, 0, 0, 0, 0, 0x18}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[BodyAt(339)])), "Zimbabwe");
    EXPECT_EQ(file.back(), 0); // Duplicates false
    EXPECT_EQ(file, before);
    EXPECT_FALSE(TemporaryLeft());

    // With no list in memory, what is checked next can only come from the file.
    LocationList.reset();
    ASSERT_FALSE(LoadLocations().HasError());
    ASSERT_NE(LocationList, nullptr);
    EXPECT_EQ(LocationList->Count(), 340);
    EXPECT_EQ(LocationList->Limit(), 340);
    EXPECT_EQ(LocationList->Delta(), 1);
    EXPECT_FALSE(LocationList->Duplicates);
    EXPECT_EQ(Serialize(*LocationList), before); // every field of every record
    // Record 7 is one the loop above filled: 7 + 3 = 10.
    EXPECT_EQ(LocationList->At(7)->Reserved[3], 10);

    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ReadBytes("ZONEBOOK.DTA"), before);
}

// A limit above 16380 is cut to 16380 and a negative one becomes 0, both without a message. The
// next save writes the corrected limit, so the file does not keep the odd value.
TEST_F(DatabaseFileTest, CapacityIsKeptOrCut) {
    const struct {
        int limitInFile;
        int count;
        int loadedLimit;
    } cases[] = {{400, 3, 400}, {3, 3, 3}, {20000, 3, 16380}, {-5, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        auto list = c.count ? SmallList({"A", "B", "C"}) : SmallList({});
        Bytes bytes = Serialize(*list);
        // Byte 4 is the limit word; the count at byte 2 stays true to the records.
        PutWord(bytes, 4, c.limitInFile);
        WriteBytes("ZONEBOOK.DTA", bytes);
        ASSERT_FALSE(LoadLocations().HasError()) << c.limitInFile;
        EXPECT_EQ(LocationList->Count(), c.count);
        EXPECT_EQ(LocationList->Limit(), c.loadedLimit) << c.limitInFile;
        EXPECT_FALSE(SaveLocations().HasError());
        Bytes saved = ReadBytes("ZONEBOOK.DTA");
        ASSERT_GE(saved.size(), 6u);
        EXPECT_EQ(saved[4] | saved[5] << 8, c.loadedLimit) << c.limitInFile;
    }
    EXPECT_TRUE(MessageBoxResponder::Shown().empty());
}

TEST_F(DatabaseFileTest, BuiltInListWithLimit400) {
    BuildBuiltinLocations();
    // Room beyond the 340 entries belongs to the list's saved state, so it must survive a load and
    // a second save.
    LocationList->SetLimit(400);
    EXPECT_FALSE(SaveLocations().HasError());
    LocationList.reset();
    ASSERT_FALSE(LoadLocations().HasError());
    EXPECT_EQ(LocationList->Count(), 340);
    EXPECT_EQ(LocationList->Limit(), 400);
    EXPECT_FALSE(SaveLocations().HasError());
    Bytes saved = ReadBytes("ZONEBOOK.DTA");
    EXPECT_EQ(saved[4] | saved[5] << 8, 400);
}

TEST_F(DatabaseFileTest, EmptyListLoadsAsEmpty) {
    // The smallest complete file: type, count 0, limit 0, delta 1 and the Duplicates byte.
    WriteBytes("ZONEBOOK.DTA", {0x97, 0, 0, 0, 0, 0, 1, 0, 0});
    ASSERT_FALSE(LoadLocations().HasError());
    ASSERT_NE(LocationList, nullptr);
    EXPECT_EQ(LocationList->Count(), 0);
    EXPECT_EQ(LocationList->Limit(), 0);
    EXPECT_EQ(LocationList->Delta(), 1);
}

TEST_F(DatabaseFileTest, BytesAfterTheListAreNeverRead) {
    Bytes bytes = Serialize(*SmallList({"A", "B"}));
    // The count says where the list ends, so four more bytes must neither add an entry nor fail
    // the load.
    bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    WriteBytes("ZONEBOOK.DTA", bytes);
    ASSERT_FALSE(LoadLocations().HasError());
    EXPECT_EQ(LocationList->Count(), 2);
}

// The status tells the stages apart: stInitError when the file cannot be opened, stGetError when
// the type word is not known, stReadError when the bytes run out, be it within the type word, the
// header, a record or before the last byte.
TEST_F(DatabaseFileTest, UnreadableFilesAreNotUsed) {
    BuildBuiltinLocations();
    Bytes good = Serialize(*LocationList);
    const struct {
        const char* what;
        Bytes bytes;
        bool present;
        int status;
    } cases[] = {
        {"missing", {}, false, stInitError},
        {"empty", {}, true, stReadError},
        {"two zero bytes", {0, 0}, true, stGetError},
        {"one byte", {0x97}, true, stReadError},
        {"unknown type word", {0x34, 0x12, 0, 0, 0, 0, 1, 0, 0}, true, stGetError},
        {"header cut short", {0x97, 0, 0, 0, 0}, true, stReadError},
        {"ends inside record 50", Bytes(good.begin(), good.begin() + RecordAt(49) + 80), true,
         stReadError},
        {"ends before the Duplicates byte", Bytes(good.begin(), good.end() - 1), true, stReadError},
    };
    for (const auto& c : cases) {
        (void)RemoveFile("ZONEBOOK.DTA"); // missing after a case without a file
        if (c.present)
            WriteBytes("ZONEBOOK.DTA", c.bytes);
        SetSentinel();
        const Result loaded = LoadLocations();
        EXPECT_TRUE(loaded.HasError()) << c.what;
        EXPECT_TRUE(SentinelKept()) << c.what;
        // The stream's status, and the file named with the cause.
        EXPECT_EQ(loaded.Code(), c.status) << c.what;
        // Only the missing file has a system error to report; for bad contents the error number is
        // 0 and the text comes from the stream's status.
        EXPECT_EQ(loaded.Error(), c.present ? 0 : ENOENT) << c.what;
        EXPECT_EQ(loaded.ErrorString(),
                  std::string("Cannot read ZONEBOOK.DTA: ") +
                      (c.present ? LoadErrorText(c.status) : "No such file or directory"))
            << c.what;
    }
    // What the program then does: the built-in list, whole.
    BuildBuiltinLocations();
    EXPECT_EQ(LocationList->Count(), 340);
}

// Each case breaks one rule of the format in an otherwise good file: entry types, count against
// limit, strictly ascending names regardless of case, and a NUL inside each text field.
TEST_F(DatabaseFileTest, FilesThisSystemNeverWritesAreRejected) {
    const Bytes base = Serialize(*SmallList({"Alpha", "Bravo", "Charlie"}));
    ASSERT_EQ(base.size(), 9u + 3 * 156);
    const struct {
        const char* what;
        std::function<void(Bytes&)> change;
    } cases[] = {
        {"a lone record",
         [](Bytes& b) {
             // Copied out first, because assigning to b from a range of itself is not allowed. The
             // file then begins with a record's type word instead of a list's.
             Bytes record(b.begin() + RecordAt(0), b.begin() + RecordAt(1));
             b = record;
         }},
        {"entry of type 0", [](Bytes& b) { PutWord(b, RecordAt(1), 0); }},
        {"entry of type 151", [](Bytes& b) { PutWord(b, RecordAt(1), 151); }},
        {"entry of an unknown type", [](Bytes& b) { PutWord(b, RecordAt(2), 152); }},
        {"negative count", [](Bytes& b) { PutWord(b, 2, -1); }},
        {"count above limit", [](Bytes& b) { PutWord(b, 4, 2); }},
        {"count above limit after a negative limit", [](Bytes& b) { PutWord(b, 4, -3); }},
        {"count above 16380",
         [](Bytes& b) {
             // The limit is raised along with the count, so the rule that count may not exceed
             // limit does not apply here.
             PutWord(b, 2, 16381);
             PutWord(b, 4, 16381);
         }},
        {"records out of order",
         [](Bytes& b) {
             // Swaps two whole records, giving Bravo, Alpha, Charlie: each is valid, only the
             // order is wrong.
             std::swap_ranges(b.begin() + RecordAt(0), b.begin() + RecordAt(1),
                              b.begin() + RecordAt(1));
         }},
        {"equal names", [](Bytes& b) { std::memcpy(&b[BodyAt(1)], "Alpha\0", 6); }},
        {"names equal but for case", [](Bytes& b) { std::memcpy(&b[BodyAt(1)], "ALPHA\0", 6); }},
        {"name without NUL", [](Bytes& b) { std::memset(&b[BodyAt(2)], 'Z', 51); }},
        {"region without NUL", [](Bytes& b) { std::memset(&b[BodyAt(0) + 89], 'R', 41); }},
        {"code without NUL", [](Bytes& b) { std::memset(&b[BodyAt(1) + 130], '9', 11); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that changes do not add up.
        Bytes bytes = base;
        c.change(bytes);
        WriteBytes("ZONEBOOK.DTA", bytes);
        SetSentinel();
        EXPECT_TRUE(LoadLocations().HasError()) << c.what;
        EXPECT_TRUE(SentinelKept()) << c.what;
    }
    // The unchanged file is fine.
    WriteBytes("ZONEBOOK.DTA", base);
    // Shows that the refusals above come from the changes and not from the base file.
    EXPECT_FALSE(LoadLocations().HasError());
    EXPECT_EQ(LocationList->Count(), 3);
}

TEST_F(DatabaseFileTest, DeeplyNestedListsAreRefused) {
    // Lists inside lists, far deeper than any stack would take if each were built.
    Bytes bytes;
    // Each 8 bytes are a list header with count 1 whose only entry is the next header. The load
    // has to return an error instead of recursing until the stack overflows.
    for (int depth = 0; depth < 20000; ++depth)
        bytes.insert(bytes.end(), {0x97, 0, 1, 0, 1, 0, 1, 0});
    WriteBytes("ZONEBOOK.DTA", bytes);
    EXPECT_TRUE(LoadLocations().HasError());
}

TEST_F(DatabaseFileTest, ReadOnlyFileIsRead) {
    BuildBuiltinLocations();
    EXPECT_FALSE(SaveLocations().HasError());
    // Loading must ask for read access only; opening the file for writing as well would be denied
    // here.
    ASSERT_EQ(chmod("ZONEBOOK.DTA", 0444), 0);
    LocationList.reset();
    ASSERT_FALSE(LoadLocations().HasError());
    EXPECT_EQ(LocationList->Count(), 340);
}

// Records straddle the reader's chunks: several thousand of them, checked whole.
TEST_F(DatabaseFileTest, LargeFileLoadsWhole) {
    auto list = std::make_unique<TLocationCollection>(2000, 1);
    char name[32];
    for (int i = 0; i < 2000; ++i) {
        // The zero padding makes text order equal number order, so the records are written in the
        // order they are made.
        std::snprintf(name, sizeof name, "Place %04d", i);
        list->Insert(std::make_unique<TLocation>(name, i % 24 - 12, 0, 1, i / 2000.0, 0.5, 1, 1, 4,
                                                 5, 1, 10, 1, "Region", "99"));
    }
    const Bytes bytes = Serialize(*list);
    WriteBytes("ZONEBOOK.DTA", bytes);
    ASSERT_FALSE(LoadLocations().HasError());
    EXPECT_EQ(Serialize(*LocationList), bytes);

    // The same file cut one byte short, and with a read refused half way.
    WriteBytes("ZONEBOOK.DTA", Bytes(bytes.begin(), bytes.end() - 1));
    SetSentinel();
    EXPECT_TRUE(LoadLocations().HasError());
    EXPECT_TRUE(SentinelKept());
    WriteBytes("ZONEBOOK.DTA", bytes);
    // The third read fails after earlier ones have succeeded, so the part already read has to be
    // dropped and the old list kept.
    FileFaultPlan::FailNth(FileFaultPlan::Op::Read, 3, EIO);
    EXPECT_TRUE(LoadLocations().HasError());
    EXPECT_TRUE(SentinelKept());
}

// Without an argument the load looks for ZONEBOOK.DTA, which does not exist here, so other.dta is
// read only when named.
TEST_F(DatabaseFileTest, ReadingAnotherPath) {
    WriteBytes("other.dta", Serialize(*SmallList({"A"})));
    EXPECT_TRUE(LoadLocations().HasError());
    EXPECT_FALSE(LoadLocations("other.dta").HasError());
    EXPECT_EQ(LocationList->Count(), 1);
}

// Anything but a regular file of at most the largest size this system writes is
// no database: it is not read (a FIFO does not hang the start), and a link to a
// device is not copied either.
TEST_F(DatabaseFileTest, OnlyARegularFileOfBoundedSizeIsRead) {
    BuildBuiltinLocations();
    EXPECT_FALSE(SaveLocations().HasError());
    const Bytes good = ReadBytes("ZONEBOOK.DTA");
    struct Case {
        const char* what;
        std::function<void()> plant;
        int error; // what the refusal carries
        const char* cause;
    } cases[] = {
        {"a FIFO", [] { ASSERT_EQ(mkfifo("ZONEBOOK.DTA", 0600), 0); }, EINVAL,
         "not a regular file"},
        {"a link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", "ZONEBOOK.DTA"), 0); }, EINVAL,
         "not a regular file"},
        {"a directory", [] { ASSERT_EQ(mkdir("ZONEBOOK.DTA", 0700), 0); }, EINVAL,
         "not a regular file"},
        {"one byte too large",
         [&] {
             // Still begins with a complete, valid list, so only the size can be the reason for
             // the refusal.
             Bytes big = good;
             big.resize(kMaxDatabaseFileSize + 1);
             WriteBytes("ZONEBOOK.DTA", big);
         },
         EFBIG, "larger than a database can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the directory an earlier case planted, and for a link removes the link, not
        // its target.
        std::filesystem::remove_all("ZONEBOOK.DTA");
        c.plant();
        LocationList.reset();
        const Result loaded = LoadLocations();
        EXPECT_TRUE(loaded.HasError());
        // The same status as for a missing file; the error number and the cause in the text tell
        // the cases apart.
        EXPECT_EQ(loaded.Code(), stInitError);
        EXPECT_EQ(loaded.Error(), c.error);
        EXPECT_EQ(loaded.ErrorString(), std::string("Cannot read ZONEBOOK.DTA: ") + c.cause);
        EXPECT_EQ(LocationList, nullptr);
    }
    // The largest size itself is still read (bytes after the list are never data).
    std::filesystem::remove_all("ZONEBOOK.DTA");
    // Zeros fill the file up to the limit, which is itself allowed.
    Bytes padded = good;
    padded.resize(kMaxDatabaseFileSize);
    WriteBytes("ZONEBOOK.DTA", padded);
    EXPECT_FALSE(LoadLocations().HasError());
    // A save over a link to a device replaces the link and copies nothing from it.
    ASSERT_FALSE(RemoveFile("ZONEBOOK.DTA").HasError());
    ASSERT_EQ(symlink("/dev/zero", "ZONEBOOK.DTA"), 0);
    EXPECT_TRUE(LoadLocations().HasError());
    BuildBuiltinLocations();
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ReadBytes("ZONEBOOK.DTA"), good);
    EXPECT_FALSE(FileExists("ZONEBOOK.BAK"));
}

// Only 0 and 1 are Duplicates bytes: a flipped bit in Count that makes the reader
// take a byte from the middle of a record for it must not pass as a shorter list.
TEST_F(DatabaseFileTest, DuplicatesByteOtherThanZeroOrOneIsRejected) {
    BuildBuiltinLocations();
    Bytes file = Serialize(*LocationList);
    Bytes shortened = file;
    // 340 is 0x0154 and 84 is 0x0054, so the two counts differ in a single bit. The limit stays
    // 340, so the smaller count passes that check and the Duplicates byte is what gives the damage
    // away.
    shortened[2] = 84; // Count 340 -> 84: byte 8 + 156 * 84 is record 85's type word (0x96)
    shortened[3] = 0;
    WriteBytes("ZONEBOOK.DTA", shortened);
    EXPECT_TRUE(LoadLocations().HasError());
    for (std::uint8_t duplicates : {0, 1, 2, 0x80, 0xFF}) {
        file.back() = duplicates;
        WriteBytes("ZONEBOOK.DTA", file);
        // The value is printed as an int because a uint8_t would be printed as a character.
        EXPECT_EQ(!LoadLocations().HasError(), duplicates <= 1) << int(duplicates);
    }
}

TEST(DatabasePaths, BackupBesideTheFile) {
    EXPECT_EQ(DatabaseBackupPath("ZONEBOOK.DTA"), "ZONEBOOK.BAK");
    // The dot in the directory's name is not taken for an extension: the name after the last slash
    // has none, so .BAK is added instead of replacing anything.
    EXPECT_EQ(DatabaseBackupPath("/a.b/zonebook"), "/a.b/zonebook.BAK");
}

} // namespace
