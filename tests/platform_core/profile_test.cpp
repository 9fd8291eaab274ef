// Profile files: lookups, the 16-bit integer rule, writes that leave the rest of
// the file alone, failed writes that keep the old file, and where files live.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/file.h"
#include "platform/core/profile.h"
#include "platform/core/profile_snapshot.h"
#include "platform/core/profile_text.h"

namespace {

// Drives the profile functions against real files in a temporary directory and checks both the
// values read and the exact bytes left after a write. Tests that need a file put it there with
// WriteText, call the read or write functions by bare file name, and look at the result with
// ReadText or through Get. FileFaultPlan makes a chosen file operation fail; it stays armed until
// cleared, so tests clear it before they go on to steps that must succeed. The ProfileText tests
// at the end leave files out and compare the text functions with each other on random bytes.
class ProfileTest : public TempDirTest {
  protected:
    std::string Get(const char* section, const char* key, const char* def = "<default>",
                    const char* file = "TEST.INI") {
        char buffer[256];
        GetPrivateProfileString(section, key, def, buffer, sizeof buffer, file);
        return buffer;
    }
};

// Holds two Left keys, a commented-out Right, a key before any section and a second section equal
// to ORBIS but for case. The lookups below rely on these traps, and ProfileText uses the same text
// as one of its samples.
const char* const kSample = "; settings of the clock\n"
                            "orphan=level\n"
                            "[ORBIS]\n"
                            "Left=200\n"
                            "  Top  =   100  \n"
                            "Empty=\n"
                            "Spaces=   \n"
                            "; Right=999\n"
                            "Text=a = b ; c\n"
                            "Left=300\n"
                            "[  Other Section  ]\n"
                            "Left=5\n"
                            "[orbis]\n"
                            "Bottom=77\n";

TEST_F(ProfileTest, LookupFindsValuesUnderTheClassicRules) {
    WriteText(Path("TEST.INI"), kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"ORBIS", "Left", "200"},           // the first of two equal keys
        {"orbis", "LEFT", "200"},           // section and key ignore case
        {"ORBIS", "Top", "100"},            // blanks around key and value trimmed
        {" ORBIS ", " Top ", "100"},        // and around the names asked for
        {"ORBIS", "Empty", ""},             // present but empty: not the default
        {"ORBIS", "Spaces", ""},            // blanks only: empty as well
        {"ORBIS", "Right", "<default>"},    // a comment line is no key
        {"ORBIS", "Text", "a = b ; c"},     // value runs to the line's end
        {"Other Section", "Left", "5"},     // section name trimmed inside brackets
        {"ORBIS", "Bottom", "<default>"},   // only the first equal section counts
        {"ORBIS", "orphan", "<default>"},   // keys before any section belong to none
        {"Missing", "Left", "<default>"},   // no such section
        {"ORBIS", "Lef", "<default>"},      // a prefix is not the key
        {"ORBIS", "Left=200", "<default>"}, // nor is the whole line
    };
    // The expected value goes through Get's visible "<default>", so a key that is present but
    // empty can be told from one that is missing.
    for (const auto& c : cases)
        EXPECT_EQ(Get(c.section, c.key), c.expected) << c.section << " / " << c.key;
}

// Under a snapshot the file is opened once: a failing open after the first read
// changes nothing until the snapshot ends; a write in it is read back.
TEST_F(ProfileTest, ASnapshotReadsEachFileOnceAndSeesItsOwnWrites) {
    WriteText(Path("TEST.INI"), kSample);
    {
        const ProfileSnapshot once;
        // This first read is the one that opens the file, so it has to come before the failure is
        // armed on the next line.
        EXPECT_EQ(Get("ORBIS", "Left"), "200");
        FileFaultPlan::FailNth(FileFaultPlan::Op::Open, 1, EIO);
        // The armed failure would hit the next open. Getting the value, and not the default, shows
        // that no open took place.
        EXPECT_EQ(Get("orbis", " top "), "100");
        EXPECT_EQ(GetPrivateProfileInt("Other Section", "Left", 0, "TEST.INI"), 5);
        EXPECT_EQ(Get("ORBIS", "Bottom"), "<default>");
        {
            const ProfileSnapshot inner; // nested: still the same reading
            EXPECT_EQ(Get("ORBIS", "Text"), "a = b ; c");
        }
        // The inner snapshot has ended and the failure is still armed, so this shows that ending a
        // nested snapshot does not drop the outer one's reading.
        EXPECT_EQ(Get("ORBIS", "Empty"), "");
        // The write below opens files itself and would run into the armed failure.
        FileFaultPlan::Clear();
        ASSERT_FALSE(WritePrivateProfileString("ORBIS", "Left", "7", "TEST.INI").HasError());
        EXPECT_EQ(GetPrivateProfileInt("ORBIS", "Left", 0, "TEST.INI"), 7);
        // A file missing at the first read stays missing for the snapshot.
        EXPECT_EQ(Get("ORBIS", "Left", "<default>", "OTHER.INI"), "<default>");
        // Put in place behind the profile functions' back, so the snapshot cannot know of it. A
        // write through WritePrivateProfileString would be seen, as with Left above.
        WriteText(Path("OTHER.INI"), "[ORBIS]\nLeft=1\n");
        EXPECT_EQ(Get("ORBIS", "Left", "<default>", "OTHER.INI"), "<default>");
    }
    // Without a snapshot every read opens the file again.
    EXPECT_EQ(Get("ORBIS", "Left", "<default>", "OTHER.INI"), "1");
    FileFaultPlan::FailNth(FileFaultPlan::Op::Open, 1, EIO);
    // A file that cannot be opened reads like a missing one: the caller gets its default and no
    // error.
    EXPECT_EQ(Get("ORBIS", "Top"), "<default>");
    FileFaultPlan::Clear();
}

TEST_F(ProfileTest, MissingFileGivesTheDefaults) {
    EXPECT_EQ(Get("ORBIS", "Left"), "<default>");
    EXPECT_EQ(GetPrivateProfileInt("ORBIS", "Left", 200, "TEST.INI"), 200);
    // A null default stands for an empty string.
    EXPECT_EQ(Get("ORBIS", "Left", nullptr), "");
    EXPECT_FALSE(FileExists(Path("TEST.INI"))); // reading creates nothing
}

TEST_F(ProfileTest, CrLfLinesReadLikeLfLines) {
    // The CR belongs to the line end. Were it left on the value, "." would read as two characters
    // and the integer 1 would have a stray byte behind it.
    WriteText(Path("TEST.INI"), "[intl]\r\nsTime=.\r\ns1159=vorm\r\niTime=1\r\n");
    EXPECT_EQ(Get("intl", "sTime"), ".");
    EXPECT_EQ(Get("intl", "s1159"), "vorm");
    EXPECT_EQ(GetPrivateProfileInt("intl", "iTime", 0, "TEST.INI"), 1);
}

// A line ends at LF, CR LF or a CR alone, in any mixture.
TEST_F(ProfileTest, LoneCrLinesAreLines) {
    // If a lone CR did not end a line, the opening comment would swallow the [ORBIS] header and
    // the first key, and the lookups would all give the default.
    WriteText(Path("TEST.INI"), "; old editor\r[ORBIS]\rLeft=7\r\nTop=8\nRight=9\r");
    EXPECT_EQ(Get("ORBIS", "Left"), "7");
    EXPECT_EQ(Get("ORBIS", "Top"), "8");
    EXPECT_EQ(Get("ORBIS", "Right"), "9");
}

// Not a regular file, or far too large: read as missing (never waiting on a FIFO,
// never filling memory), and never written over.
TEST_F(ProfileTest, OnlyRegularFilesAreReadAndOnlyUpToTheBound) {
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test here.
    ASSERT_EQ(mkfifo(Path("FIFO.INI").c_str(), 0600), 0);
    EXPECT_EQ(Get("ORBIS", "Left", "d", "FIFO.INI"), "d");
    EXPECT_EQ(GetPrivateProfileInt("ORBIS", "Left", 5, "FIFO.INI"), 5);
    EXPECT_TRUE(WritePrivateProfileString("ORBIS", "Left", "1", "FIFO.INI").HasError());
    // /dev/zero never reaches an end, and it sits behind a link, so what counts is the kind of the
    // file the link leads to.
    ASSERT_EQ(symlink("/dev/zero", Path("ZERO.INI").c_str()), 0);
    EXPECT_EQ(Get("ORBIS", "Left", "d", "ZERO.INI"), "d");
    EXPECT_TRUE(WritePrivateProfileString("ORBIS", "Left", "1", "ZERO.INI").HasError());
    struct stat st {};
    // lstat looks at the link itself where stat would follow it. The refused write must not have
    // put a regular file in the link's place.
    ASSERT_EQ(lstat(Path("ZERO.INI").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // A file past the bound is read up to it, and a write, which would lose its
    // end, is refused.
    std::string big = "[ORBIS]\nLeft=1\n" + std::string(kMaxProfileFileSize, '\n') + "Top=2\n";
    WriteText(Path("BIG.INI"), big);
    EXPECT_EQ(Get("ORBIS", "Left", "d", "BIG.INI"), "1");
    EXPECT_EQ(Get("ORBIS", "Top", "d", "BIG.INI"), "d");
    EXPECT_TRUE(WritePrivateProfileString("ORBIS", "Left", "3", "BIG.INI").HasError());
    // The size is still that of the whole text: the refused write has not cut the file down to the
    // part that was read.
    EXPECT_EQ(std::filesystem::file_size(Path("BIG.INI")), big.size());
}

TEST_F(ProfileTest, IntegerValuesOutsideTheSixteenBitDecimalFormGiveTheDefault) {
    // The value must be decimal digits with at most one sign, from -32768 to 32767, with blanks
    // around it allowed. Anything else gives the default as a whole: "12abc" does not read as 12,
    // and 65535 does not wrap round to -1.
    struct Case {
        const char* value;
        int expected;
    } cases[] = {
        {"0", 0},
        {"8", 8},
        {"-1", -1},
        {"32767", 32767},
        {"-32768", -32768},
        {"+5", 5},
        {"007", 7},
        {"-0", 0},
        {" \t12\t ", 12},
        {"32768", 99},
        {"-32769", 99},
        {"65535", 99},
        {"99999999999999999999999", 99},
        {"", 99},
        {"-", 99},
        {"+", 99},
        {"12abc", 99},
        {"abc", 99},
        {"1 2", 99},
        {"0x10", 99},
        {"1.5", 99},
        {"--1", 99},
        {"+-1", 99},
        {"1e3", 99},
    };
    for (const auto& c : cases) {
        // The file is written anew for each value, so a case cannot pass on the value left by the
        // one before.
        WriteText(Path("TEST.INI"), std::string("[S]\nk=") + c.value + "\n");
        EXPECT_EQ(GetPrivateProfileInt("S", "k", 99, "TEST.INI"), c.expected)
            << "value \"" << c.value << "\"";
    }
}

TEST_F(ProfileTest, StringsAreCutToTheBuffer) {
    WriteText(Path("WIN.INI"), "[intl]\nsTime=abcdefgh\ns1159=AM\n");
    // The size counts the ending 0 byte: size 6 leaves five characters of "abcdefgh", size 9 just
    // holds the eight, and size 1 holds only the 0. A default is cut in the same way, "PMPMPMPM"
    // to "PMPMP".
    struct Case {
        const char* key;
        const char* def;
        int size;
        const char* expected;
    } cases[] = {
        {"sTime", "", 6, "abcde"}, {"sTime", "", 9, "abcdefgh"},      {"sTime", "", 1, ""},
        {"s1159", "", 6, "AM"},    {"s2359", "PMPMPMPM", 6, "PMPMP"}, {"s2359", "PM", 6, "PM"},
    };
    for (const auto& c : cases) {
        char buffer[16];
        // The filling lets the check of buffer[c.size] below notice a write one past the end. The
        // largest size used is 9, so that index stays inside the 16 bytes.
        std::memset(buffer, '#', sizeof buffer);
        int n = GetProfileString("intl", c.key, c.def, buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.key << " size " << c.size;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected)));
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
    }
    char untouched = 'x';
    // With size 0 there is no room even for the ending 0 byte, so nothing may be written and the
    // length is 0.
    EXPECT_EQ(GetProfileString("intl", "sTime", "", &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(ProfileTest, WinIniIsInTheProfileDirectory) {
    WriteText(Path("WIN.INI"), "[intl]\niTLZero=1\n");
    EXPECT_EQ(GetProfileInt("intl", "iTLZero", 0), 1);
    EXPECT_FALSE(WriteProfileString("intl", "iTime", "1").HasError());
    EXPECT_EQ(ReadText(Path("WIN.INI")), "[intl]\niTLZero=1\niTime=1\n");
}

struct WriteCase {
    const char* name;
    const char* before; // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    // The whole file as it must be afterwards, byte for byte, with its line ends, comments and
    // blanks.
    const char* after;
};

// A new key goes after the last key line of its section, ahead of trailing comments and blank
// lines, with the line end the file uses. An unended last line is closed first: "Left=1" becomes
// "Left=1\nTop=2", and the file stays unended as it was. A byte-order mark before [ORBIS] does not
// hide that section.
const WriteCase kWriteCases[] = {
    {"replaces the value in place, keeps the comments",
     "; my settings\n[ORBIS]\nLeft=200\n; note\nTop=100\n\n[Other]\nx=1\n", "ORBIS", "Top", "55",
     "; my settings\n[ORBIS]\nLeft=200\n; note\nTop=55\n\n[Other]\nx=1\n"},
    {"keeps the blanks around the old value", "[ORBIS]\n  Left =  200   \n", "orbis", "LEFT", "-1",
     "[ORBIS]\n  Left =  -1   \n"},
    {"keeps CR LF line ends", "[ORBIS]\r\nLeft=200\r\nTop=100\r\n", "ORBIS", "Left", "7",
     "[ORBIS]\r\nLeft=7\r\nTop=100\r\n"},
    {"adds a key after the section's last key line",
     "[ORBIS]\nLeft=1\n; trailing note\n\n[Other]\nTop=9\n", "ORBIS", "Top", "2",
     "[ORBIS]\nLeft=1\nTop=2\n; trailing note\n\n[Other]\nTop=9\n"},
    {"adds a key to CR LF files with CR LF", "[ORBIS]\r\nLeft=1\r\n", "ORBIS", "Top", "2",
     "[ORBIS]\r\nLeft=1\r\nTop=2\r\n"},
    {"adds a key right after the header of an empty section", "[ORBIS]\n\n[Other]\n", "ORBIS",
     "Top", "2", "[ORBIS]\nTop=2\n\n[Other]\n"},
    {"ends an unended last line before adding", "[ORBIS]\nLeft=1", "ORBIS", "Top", "2",
     "[ORBIS]\nLeft=1\nTop=2"},
    {"appends a missing section", "[Other]\nx=1\n", "ORBIS", "Left", "200",
     "[Other]\nx=1\n[ORBIS]\nLeft=200\n"},
    {"appends to a file without a final line end", "; only a comment", "ORBIS", "Left", "0",
     "; only a comment\n[ORBIS]\nLeft=0\n"},
    {"appends with CR LF to CR LF files", "[Other]\r\nx=1\r\n", "ORBIS", "Left", "3",
     "[Other]\r\nx=1\r\n[ORBIS]\r\nLeft=3\r\n"},
    {"changes only the first of two equal sections", "[ORBIS]\nLeft=1\n[ORBIS]\nLeft=2\n", "ORBIS",
     "Left", "9", "[ORBIS]\nLeft=9\n[ORBIS]\nLeft=2\n"},
    {"leaves an equal key of another section alone", "[Other]\nLeft=1\n[ORBIS]\nTop=2\n", "ORBIS",
     "Left", "5", "[Other]\nLeft=1\n[ORBIS]\nTop=2\nLeft=5\n"},
    {"writes an empty value", "[ORBIS]\nLeft=1\n", "ORBIS", "Left", "", "[ORBIS]\nLeft=\n"},
    {"keeps bytes it does not understand", "\xEF\xBB\xBF[ORBIS]\nLeft=1\n\x01\xFF junk\n", "ORBIS",
     "Left", "2", "\xEF\xBB\xBF[ORBIS]\nLeft=2\n\x01\xFF junk\n"},
    {"replaces a value in a file of lone CR line ends", "[ORBIS]\rLeft=200\rTop=100\r", "ORBIS",
     "Top", "5", "[ORBIS]\rLeft=200\rTop=5\r"},
    {"adds a key to a lone CR file with CR", "[ORBIS]\rLeft=1\r", "ORBIS", "Top", "2",
     "[ORBIS]\rLeft=1\rTop=2\r"},
    {"adds the section once to a lone CR file", "[ORBIS]\rLeft=1\r[x]\ry=2", "ORBIS", "Right", "3",
     "[ORBIS]\rLeft=1\rRight=3\r[x]\ry=2"},
    {"creates a missing file", nullptr, "ORBIS", "DSTActiveKey", "1", "[ORBIS]\nDSTActiveKey=1\n"},
};

TEST_F(ProfileTest, WriteChangesOneKeyAndNoOtherByte) {
    for (const auto& c : kWriteCases) {
        SCOPED_TRACE(c.name);
        (void)RemoveFile(Path("TEST.INI")); // missing before the first case
        // Cases without a starting text depend on the removal above, since the file of the case
        // before would otherwise still be there.
        if (c.before)
            WriteText(Path("TEST.INI"), c.before);
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, "TEST.INI").HasError());
        EXPECT_EQ(ReadText(Path("TEST.INI")), c.after);
        // Besides the bytes, the value has to come back through the reader, so the two sides agree
        // on which section and key they mean.
        EXPECT_EQ(Get(c.section, c.key), c.value);
    }
}

TEST_F(ProfileTest, WrittenIntegersReadBack) {
    // The values include both ends of the 16-bit range, -32768 and 32767, beyond which the reader
    // would give its default.
    const std::pair<const char*, int> keys[] = {
        {"DSTActiveKey", 1}, {"GMTAdjustKey", -5}, {"WinOnTop", 0}, {"Left", 200},
        {"Top", -32768},     {"Right", 32767},     {"Bottom", 0},   {"LastSelection", -1}};
    for (const auto& [key, value] : keys)
        ASSERT_FALSE(
            WritePrivateProfileString("ORBIS", key, std::to_string(value).c_str(), "ORBIS.INI")
                .HasError());
    // Reading starts after the last write, so a write that damaged an earlier key would show. The
    // default 12345 is none of the values written, so a lost key cannot pass.
    for (const auto& [key, value] : keys)
        EXPECT_EQ(GetPrivateProfileInt("ORBIS", key, 12345, "ORBIS.INI"), value) << key;
}

TEST_F(ProfileTest, CreatesTheProfileDirectory) {
    // None of the three levels exists yet, so the write has to make the parents as well as the
    // last directory.
    std::string nested = Path("a/b/windows");
    setenv("HORALUX_WINDIR", nested.c_str(), 1);
    ASSERT_FALSE(WritePrivateProfileString("ORBIS", "Left", "1", "ORBIS.INI").HasError());
    EXPECT_EQ(ReadText(nested + "/ORBIS.INI"), "[ORBIS]\nLeft=1\n");
}

TEST_F(ProfileTest, NullValueRemovesTheKey) {
    WriteText(Path("TEST.INI"), "[ORBIS]\nLeft=1\nTop=2\n[Other]\nLeft=3\n");
    // The name is given in lower case and still matches. The key of the same name in [Other]
    // stays, since removal keeps to the section named.
    EXPECT_FALSE(WritePrivateProfileString("ORBIS", "left", nullptr, "TEST.INI").HasError());
    EXPECT_EQ(ReadText(Path("TEST.INI")), "[ORBIS]\nTop=2\n[Other]\nLeft=3\n");
    // Removing from a file that does not exist counts as done, and it must not create an empty
    // file on the way.
    EXPECT_FALSE(WritePrivateProfileString("ORBIS", "Left", nullptr, "NONE.INI").HasError());
    EXPECT_FALSE(FileExists(Path("NONE.INI")));
}

TEST_F(ProfileTest, RefusesNamesAndValuesThatWouldBreakOtherLines) {
    const char* const before = "[ORBIS]\nLeft=1\n";
    // Written out, these would read back as something else. The key "a=b" would become key a with
    // the value "b=1", ";x" a comment and "[x" a section header, and a CR or LF would start a line
    // of its own. Null names are refused too, while a null value is left out here because it means
    // removal.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"ORBIS", "Left", "1\nTop=2"},
        {"ORBIS", "Left", "1\r"},
        {"ORBIS", "a=b", "1"},
        {"ORBIS", "", "1"},
        {"ORBIS", "  ", "1"},
        {"ORBIS", ";x", "1"},
        {"ORBIS", "[x", "1"},
        {"OR]BIS", "Left", "1"},
        {"", "Left", "1"},
        {"ORBIS\n", "Left", "1"},
        {nullptr, "Left", "1"},
        {"ORBIS", nullptr, "1"},
    };
    WriteText(Path("TEST.INI"), before);
    for (const auto& c : cases) {
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "TEST.INI").HasError())
            << (c.section ? c.section : "(null)") << " / " << (c.key ? c.key : "(null)");
        // Checked after each case, so the case that touched the file is the one reported.
        EXPECT_EQ(ReadText(Path("TEST.INI")), before);
    }
}

// The old file survives every failure on the way to the new one, and no
// temporary file is left behind.
TEST_F(ProfileTest, FailedWriteKeepsTheOldFile) {
    const std::string before = "; keep me\r\n[ORBIS]\r\nLeft=1\r\n";
    struct Case {
        const char* name;
        FileFaultPlan::Op op;
        int error;
        // Asks the plan for a write that is cut short as well as failing; the disk-full case uses
        // it.
        bool shortWrite;
    } cases[] = {
        {"temporary file cannot be made", FileFaultPlan::Op::Open, EACCES, false},
        {"write refused", FileFaultPlan::Op::Write, EIO, false},
        {"disk full", FileFaultPlan::Op::Write, ENOSPC, true},
        {"sync refused", FileFaultPlan::Op::Sync, EIO, false},
        {"rename refused", FileFaultPlan::Op::Rename, EXDEV, false},
    };
    // Each failure strikes at a later stage of a replacement: making the temporary file, filling
    // it, syncing it, renaming it. Since the old file is only replaced by the rename, its bytes
    // must be intact in each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(Path("TEST.INI"), before);
        // The second open: the first one reads the old file.
        FileFaultPlan::FailNth(c.op, c.op == FileFaultPlan::Op::Open ? 2 : 1, c.error,
                               c.shortWrite);
        EXPECT_TRUE(WritePrivateProfileString("ORBIS", "Left", "2", "TEST.INI").HasError());
        // The plan is cleared before the old file is read back, so that a failure still armed
        // cannot disturb the checks.
        FileFaultPlan::Clear();
        EXPECT_EQ(ReadText(Path("TEST.INI")), before);
        int entries = 0;
        // TEST.INI should be the one regular file in the directory, so a second one is a temporary
        // file that was not removed.
        for (const auto& e : std::filesystem::directory_iterator(Dir()))
            entries += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(entries, 1) << "a temporary file was left behind";
    }
}

TEST_F(ProfileTest, ReadOnlyFileIsNotWritten) {
    const std::string before = "[ORBIS]\nLeft=1\n";
    WriteText(Path("TEST.INI"), before);
    // Renaming a new file over an old one needs write permission on the directory, not on the
    // file. The write has to respect the file's own mode for this test to pass.
    ASSERT_EQ(chmod(Path("TEST.INI").c_str(), 0444), 0);
    EXPECT_TRUE(WritePrivateProfileString("ORBIS", "Left", "2", "TEST.INI").HasError());
    EXPECT_EQ(ReadText(Path("TEST.INI")), before);
    EXPECT_EQ(Get("ORBIS", "Left"), "1"); // still readable
}

TEST_F(ProfileTest, WriteKeepsPermissionsAndFollowsSymbolicLinks) {
    WriteText(Path("real.ini"), "[ORBIS]\nLeft=1\n");
    // 0640 is set explicitly so that the check does not depend on the umask. A replacement file
    // starts with a mode of its own and must be given this one.
    ASSERT_EQ(chmod(Path("real.ini").c_str(), 0640), 0);
    std::filesystem::create_symlink(Path("real.ini"), Path("TEST.INI"));
    ASSERT_FALSE(WritePrivateProfileString("ORBIS", "Left", "2", "TEST.INI").HasError());
    // A rename onto the link's own path would turn the link into a regular file. The link must
    // stay and the new text must arrive in real.ini.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("TEST.INI")));
    EXPECT_EQ(ReadText(Path("real.ini")), "[ORBIS]\nLeft=2\n");
    struct stat st {};
    ASSERT_EQ(stat(Path("real.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ProfileTest, NamesWithADirectoryAreUsedAsGiven) {
    std::filesystem::create_directory(Path("elsewhere"));
    std::string file = Path("elsewhere/MY.INI");
    ASSERT_FALSE(WritePrivateProfileString("S", "k", "v", file.c_str()).HasError());
    EXPECT_EQ(ReadText(file), "[S]\nk=v\n");
    EXPECT_EQ(Get("S", "k", "<default>", file.c_str()), "v");
    // A path with a directory in it comes back unchanged, while a bare name is put under the
    // profile directory.
    EXPECT_EQ(ProfilePath(file), file);
    EXPECT_EQ(ProfilePath("ORBIS.INI"), Dir() + "/ORBIS.INI");
}

TEST(ProfileDirectory, FollowsTheEnvironment) {
    // The flag set tells a variable that was empty from one that was not there, so that the last
    // loop can put back either state.
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    } saved[] = {
        {"HORALUX_WINDIR", "", false}, {"XDG_CONFIG_HOME", "", false}, {"HOME", "", false}};
    // The value is copied into a std::string because the pointer from getenv may stop being good
    // once setenv changes the variable.
    for (auto& s : saved)
        if (const char* v = getenv(s.name))
            s.value = v, s.set = true;

    // The first usable variable wins: HORALUX_WINDIR as it stands, then XDG_CONFIG_HOME with
    // /horalux added, then HOME with /.config/horalux. An empty HORALUX_WINDIR counts as unset,
    // and a relative XDG_CONFIG_HOME is passed over.
    struct Case {
        const char* windir; // nullptr: unset
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/w/dir", "/x", "/h", "/w/dir"},
        {nullptr, "/x/config", "/h", "/x/config/horalux"},
        {"", "/x/config", "/h", "/x/config/horalux"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/horalux"},
        {nullptr, "relative", "/home/u", "/home/u/.config/horalux"},
    };
    for (const auto& c : cases) {
        // The order must match that of saved, since both arrays are read with the same index.
        const char* values[] = {c.windir, c.xdg, c.home};
        for (int i = 0; i < 3; ++i)
            values[i] ? setenv(saved[i].name, values[i], 1) : unsetenv(saved[i].name);
        EXPECT_EQ(ProfileDirectory(), c.expected);
    }
    for (auto& s : saved)
        s.set ? setenv(s.name, s.value.c_str(), 1) : unsetenv(s.name);
}

// The index of a text answers every key as a lookup in the text does, whatever
// its bytes: duplicate sections and keys, blanks, case, CR and CR LF lines, a
// byte-order mark, keys before any section, empty names.
TEST(ProfileText, IndexAgreesWithLookupOnAnyBytes) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(2027);
    // The \x00 written out is one of the characters to draw. The 0 that ends the literal is kept
    // out by the sizeof - 1 below.
    const char alphabet[] = "[]=; \t\r\nabAB\xEF\xBB\xBF\x00";
    const char* sections[] = {"a", "AB", "b a", " a ", "", "ab"};
    const char* keys[] = {"a", "b", "Ab", " B", ""};
    std::vector<std::string> texts = {kSample, "\xEF\xBB\xBF[a]\rb=1\r\n[A]\nb=2\n",
                                      "b=0\n[ a ]\n b = 3 \n B=4\n[]\n=5\na=\n"};
    // Even rounds draw from the small alphabet, so that brackets, equal signs and matching names
    // turn up often. Odd rounds take any byte value, where such structure is rare.
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 80);
        for (int i = 0; i < length; ++i)
            text += round % 2 ? static_cast<char>(random() % 256)
                              : alphabet[random() % (sizeof alphabet - 1)];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // One index serves all the pairs of names for its text, and each answer is held against a
        // fresh lookup. A missing key and an empty value are different answers and must agree as
        // well.
        const ProfileIndex index(text);
        for (const char* section : sections)
            for (const char* key : keys)
                ASSERT_EQ(index.Lookup(section, key), ProfileLookup(text, section, key))
                    << "text: " << ::testing::PrintToString(text) << " [" << section << "] " << key;
    }
    // A check against a known value, since the loop above would also pass if both ways of looking
    // up were wrong alike.
    EXPECT_EQ(ProfileIndex(kSample).Lookup("orbis", "left").value_or(""), "200");
}

// Any bytes at all: lookups never fail, and after an update the key reads back
// as written.
TEST(ProfileText, AnyBytesReadAndUpdateSafely) {
    std::mt19937 random(1995);
    const char alphabet[] = "[]=; \t\r\nabAB\xEF\xBB\xBF\x00";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 80);
        for (int i = 0; i < length; ++i)
            text += round % 2 ? static_cast<char>(random() % 256)
                              : alphabet[random() % (sizeof alphabet - 1)];
        // Only names that can be written are used here, unlike the empty ones in the test above,
        // because the update has to store them and find them again.
        const char* sections[] = {"a", "AB", "b a"};
        const char* keys[] = {"a", "b", "Ab"};
        std::string section = sections[random() % 3];
        std::string key = keys[random() % 3];
        (void)ProfileLookup(text, section, key);
        // The value has an equal sign of its own, so it reads back whole only if the line is split
        // at the first one.
        std::string updated = ProfileUpdate(text, section, key, "v=1");
        EXPECT_EQ(ProfileLookup(updated, section, key).value_or("<none>"), "v=1")
            << "text: " << ::testing::PrintToString(text);
        std::string removed = ProfileRemoveKey(updated, section, key);
        // Asks only that the written value is gone, not that the key is: a random text may hold
        // the same key again further down, and that one may then be found.
        EXPECT_NE(ProfileLookup(removed, section, key).value_or("<none>"), "v=1")
            << "text: " << ::testing::PrintToString(text);
    }
}

} // namespace
