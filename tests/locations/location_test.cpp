/*
 * Checks a location record from construction through its stored form and back, and the memory its
 * instances occupy. The constructor cuts texts and rounds reals to what the stored format can
 * hold. Storing then gives a fixed body of 154 bytes, and loading must reproduce that body exactly
 * or return null with the stream in an error state. Most storing and loading tests start from one
 * sample record, change a field or some stored bytes, and compare the outcome. The last test
 * creates and releases thousands of records to see that live ones keep their contents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "locations/location.h"
#include "locations/real6.h"
#include "platform/core/stream.h"

namespace {

// The shared sample. Tests take a fresh copy, so a field changed in one cannot affect another.
TLocation Adelaide() {
    return TLocation("Adelaide, Austl.", 9.5, 1, 0, 0.16, 0.79, 5, 1, 10, 1, 1, 3, 1.0, "Australia",
                     "61");
}

// Expects the store to succeed, so it suits valid records; tests of refused records call Store on
// their own stream to see the status.
std::vector<std::uint8_t> StoredBody(const TLocation& location) {
    TMemStream s;
    location.Store(s);
    EXPECT_EQ(s.Status(), stOk);
    return s.Bytes();
}

TEST(LocationInit, CutsTextsToTheirAreas) {
    // The longest texts that fit are 50, 40 and 10 characters, since each area keeps one byte for
    // the NUL. The cases stand at that limit, one past it and well past it.
    const std::string n60(60, 'n'), r60(60, 'r'), c20(20, 'c');
    const struct {
        std::string name, region, code;
        std::size_t nameLen, regionLen, codeLen;
    } cases[] = {
        {"", "", "", 0, 0, 0},
        {std::string(50, 'n'), std::string(40, 'r'), std::string(10, 'c'), 50, 40, 10},
        {std::string(51, 'n'), std::string(41, 'r'), std::string(11, 'c'), 50, 40, 10},
        {n60, r60, c20, 50, 40, 10},
    };
    for (const auto& c : cases) {
        TLocation l(c.name.c_str(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.region.c_str(),
                    c.code.c_str());
        EXPECT_EQ(std::string(l.Name), c.name.substr(0, c.nameLen));
        EXPECT_EQ(std::string(l.Region), c.region.substr(0, c.regionLen));
        EXPECT_EQ(std::string(l.Code), c.code.substr(0, c.codeLen));
        // Everything after each text, and Reserved, is zero.
        for (std::size_t i = c.nameLen; i < sizeof l.Name; ++i)
            EXPECT_EQ(l.Name[i], 0);
        for (std::size_t i = c.regionLen; i < sizeof l.Region; ++i)
            EXPECT_EQ(l.Region[i], 0);
        for (std::size_t i = c.codeLen; i < sizeof l.Code; ++i)
            EXPECT_EQ(l.Code[i], 0);
        for (unsigned char b : l.Reserved)
            EXPECT_EQ(b, 0);
    }
}

TEST(LocationInit, StoresEachValueInItsField) {
    // The reals are sums of a few powers of two, so they survive rounding to six bytes and can be
    // compared exactly. The differing day, month and order numbers reveal swapped arguments, and
    // -1 shows that the sign is kept.
    TLocation l("Chatham Island, N.Z.", 12.75, 1, 1, 0.25, 0.75, -1, 2, 3, 4, 5, 6, 1.0, "NZ",
                "OPR");
    EXPECT_EQ(l.ZoneOffset, 12.75);
    EXPECT_EQ(l.Flag1, 1);
    EXPECT_EQ(l.Flag2, 1);
    EXPECT_EQ(l.PosX, 0.25);
    EXPECT_EQ(l.PosY, 0.75);
    EXPECT_EQ(l.BeginOrder, -1);
    EXPECT_EQ(l.BeginDay, 2);
    EXPECT_EQ(l.BeginMonth, 3);
    EXPECT_EQ(l.EndOrder, 4);
    EXPECT_EQ(l.EndDay, 5);
    EXPECT_EQ(l.EndMonth, 6);
    EXPECT_EQ(l.DSTShift, 1.0);
}

TEST(LocationInit, HoldsRealsAsTheirStoredValues) {
    TLocation l("x", 0.1, 0, 0, 0.03, 0.96, 0, 0, 0, 0, 0, 0,
                std::numeric_limits<double>::quiet_NaN(), "", "");
    double tenth = 0;
    ASSERT_TRUE(RoundToReal6(0.1, tenth));
    EXPECT_EQ(l.ZoneOffset, tenth); // what a save and a load give back
    EXPECT_EQ(l.DSTShift, 0.0);     // nothing a Real6 can hold: zero
}

TEST(LocationStore, WritesTheBodyByteForByte) {
    TLocation l = Adelaide();
    // Values that show sign and byte order: as 16-bit little-endian numbers, -2 becomes FE FF and
    // 0x1234 becomes 34 12.
    l.BeginOrder = -2;
    l.EndMonth = 0x1234;
    for (int i = 0; i < kLocationReservedSize; ++i)
        l.Reserved[i] = static_cast<unsigned char>(0xA0 + i);
    std::vector<std::uint8_t> body = StoredBody(l);
    // The areas follow each other without padding: 51 name, 6 offset, 2 flags, 12 position, 12 for
    // six 16-bit numbers, 6 shift, 41 region, 11 code and 13 reserved bytes make 154.
    ASSERT_EQ(body.size(), 154u);

    auto at = [&](std::size_t offset, std::size_t n) {
        return std::vector<std::uint8_t>(body.begin() + offset, body.begin() + offset + n);
    };
    using V = std::vector<std::uint8_t>;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.data())), "Adelaide, Austl.");
    EXPECT_EQ(at(16, 35), V(35, 0)); // the rest of the name area
    // 9.5 is 1.1875 * 2^3. The exponent byte is 129 + 3 = 0x84, and the fraction 0.1875 * 128 = 24
    // gives 0x18 in the last byte, whose top bit is the sign.
    EXPECT_EQ(at(51, 6), (V{0x84, 0, 0, 0, 0, 0x18}));
    EXPECT_EQ(body[57], 1);
    EXPECT_EQ(body[58], 0);
    Real6 x, y;
    ASSERT_TRUE(Real6FromDouble(0.16, x));
    ASSERT_TRUE(Real6FromDouble(0.79, y));
    EXPECT_EQ(at(59, 6), V(x.bytes, x.bytes + 6));
    EXPECT_EQ(at(65, 6), V(y.bytes, y.bytes + 6));
    // BeginOrder, BeginDay, BeginMonth, then the same three for the end, two bytes each and low
    // byte first.
    EXPECT_EQ(at(71, 12), (V{0xFE, 0xFF, 1, 0, 10, 0, 1, 0, 1, 0, 0x34, 0x12}));
    EXPECT_EQ(at(83, 6), (V{0x81, 0, 0, 0, 0, 0}));
    EXPECT_EQ(at(89, 41), [] {
        V v(41, 0);
        std::memcpy(v.data(), "Australia", 9);
        return v;
    }());
    EXPECT_EQ(at(130, 11), (V{'6', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(at(141, 13),
              (V{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC}));
}

TEST(LocationStore, FiftyCharacterNameFillsItsAreaWithTheNulLast) {
    std::string name(50, 'Q');
    TLocation l(name.c_str(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", "");
    std::vector<std::uint8_t> body = StoredBody(l);
    EXPECT_EQ(std::string(body.begin(), body.begin() + 50), name);
    EXPECT_EQ(body[50], 0);
    EXPECT_EQ(body[51], 0); // ZoneOffset zero follows at once
}

TEST(LocationStore, RefusesARealNoRecordCanHold) {
    const double bad[] = {std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(), 1e300};
    for (double v : bad) {
        for (int field = 0; field < 4; ++field) {
            // The bad value is put straight into the field, because the constructor would turn a
            // real that cannot be held into zero. A fresh record per round leaves one bad field at
            // a time.
            TLocation l = Adelaide();
            double* fields[] = {&l.ZoneOffset, &l.PosX, &l.PosY, &l.DSTShift};
            *fields[field] = v;
            TMemStream s;
            l.Store(s);
            EXPECT_EQ(s.Status(), stPutError) << "field " << field;
            // DSTShift comes at offset 83, after most of the body, yet a bad value there must also
            // leave the stream empty: no partial record gets out.
            EXPECT_TRUE(s.Bytes().empty()) << "field " << field;
        }
    }
}

TEST(LocationLoad, GivesBackEveryByteOfTheBody) {
    TLocation l = Adelaide();
    // The name takes 16 characters and its NUL is at index 16, so index 20 lies in the unused rest
    // of the area.
    std::memcpy(l.Name + 20, "junk", 4); // bytes after the NUL carry no meaning, but stay
    for (int i = 0; i < kLocationReservedSize; ++i)
        l.Reserved[i] = static_cast<unsigned char>(255 - i);
    std::vector<std::uint8_t> body = StoredBody(l);
    TMemStream in(body);
    std::unique_ptr<TLocation> back = TLocation::Load(in);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(in.Status(), stOk);
    // Compares the whole area, since a string comparison would stop at the NUL and miss the bytes
    // planted behind it.
    EXPECT_EQ(std::memcmp(back->Name, l.Name, sizeof l.Name), 0);
    EXPECT_EQ(std::memcmp(back->Reserved, l.Reserved, sizeof l.Reserved), 0);
    EXPECT_EQ(back->ZoneOffset, 9.5);
    EXPECT_EQ(back->PosX, l.PosX);
    EXPECT_EQ(back->BeginMonth, 10);
    EXPECT_EQ(StoredBody(*back), body);
}

TEST(LocationLoad, RefusesATextAreaWithoutNul) {
    const struct {
        const char* area;
        std::size_t offset, size;
    } cases[] = {{"Name", 0, 51}, {"Region", 89, 41}, {"Code", 130, 11}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> body = StoredBody(Adelaide());
        // Fills the area to its last byte, so a reader looking for the NUL would run on into the
        // next field.
        std::memset(body.data() + c.offset, 'X', c.size);
        TMemStream in(body);
        EXPECT_EQ(TLocation::Load(in), nullptr) << c.area;
        EXPECT_NE(in.Status(), stOk) << c.area;
        // The last byte alone being NUL is enough.
        body[c.offset + c.size - 1] = 0;
        TMemStream ok(body);
        EXPECT_NE(TLocation::Load(ok), nullptr) << c.area;
    }
}

TEST(LocationLoad, ShortBodyFails) {
    std::vector<std::uint8_t> body = StoredBody(Adelaide());
    // One byte less than a full body, so the shortage shows in the last field, the reserved bytes.
    body.resize(153);
    TMemStream in(body);
    EXPECT_EQ(TLocation::Load(in), nullptr);
    EXPECT_EQ(in.Status(), stReadError);
}

// Records are many and short-lived while files load: slots handed out again must
// never be one still in use.
TEST(LocationMemory, ReleasedRecordsNeverShareWithLiveOnes) {
    std::vector<std::unique_ptr<TLocation>> records;
    auto make = [](int i) {
        std::string name = "Record " + std::to_string(i);
        return std::make_unique<TLocation>(name.c_str(), i, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "",
                                           "");
    };
    for (int i = 0; i < 3000; ++i)
        records.push_back(make(i));
    // Frees every second record, leaving 1500 gaps between live neighbours. The 3000 records made
    // next can take those slots as well as new ones.
    for (int i = 1; i < 3000; i += 2)
        records[static_cast<std::size_t>(i)].reset();
    for (int i = 3000; i < 6000; ++i)
        records.push_back(make(i));
    // Each record was appended at the index that its name and offset carry, so a live record
    // overwritten by another shows as a mismatch. The released odd entries are null and skipped.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i])
            continue;
        EXPECT_EQ(std::string(records[i]->Name), "Record " + std::to_string(i)) << i;
        EXPECT_EQ(records[i]->ZoneOffset, static_cast<double>(i)) << i;
    }
}

} // namespace
