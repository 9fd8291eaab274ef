// Typed streams: byte layout, the sticky status and each of its values, the
// 1024-byte file buffer, and Get/Put through the type table.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/file.h"
#include "platform/core/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A small streamable: a 16-bit number and a 5-byte text area.
constexpr std::uint16_t kPointType = 4711;
// Store and Build must handle the same fields in the same order, since nothing in the bytes marks
// where a field begins. The body is 2 + 5 = 7 bytes; the type word before it is written by Put,
// not by Store.
struct Point : TStreamable {
    std::int16_t x = 0;
    char label[5] = {};
    std::uint16_t StreamType() const override { return kPointType; }
    void Store(TStream& s) const override {
        s.WriteI16(x);
        s.Write(label, sizeof label);
    }
    // Build does not look at the status and returns an object even when the bytes run out, its
    // missing fields zeroed. Get has to check the status afterwards and drop such an object.
    static std::unique_ptr<TStreamable> Build(TStream& s) {
        auto p = std::make_unique<Point>();
        p->x = s.ReadI16();
        s.Read(p->label, sizeof p->label);
        return p;
    }
};

// Never registered.
struct Stranger : TStreamable {
    // 4712 is 0x1268, stored as 68 12, the same unknown type word that GetAndPutErrors feeds to
    // Get.
    std::uint16_t StreamType() const override { return 4712; }
    void Store(TStream& s) const override { s.WriteU8(1); }
};

// The sizes add up to 1 + 2 + 2 + 4 + 4 = 13 bytes with no gaps. Low bytes go first, so 0x3456
// becomes 56 34, and -2, which is 0xFFFE, becomes FE FF.
TEST(Stream, PrimitivesAreLittleEndianWithoutPadding) {
    TMemStream s;
    s.WriteU8(0x12);
    s.WriteU16(0x3456);
    s.WriteI16(-2);
    s.WriteI32(static_cast<std::int32_t>(0xDEADBEEF));
    s.WriteI32(1);
    EXPECT_EQ(s.Status(), stOk);
    EXPECT_EQ(s.Bytes(), (Bytes{0x12, 0x56, 0x34, 0xFE, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE, 1, 0, 0, 0}));

    TMemStream r(s.Bytes());
    EXPECT_EQ(r.ReadU8(), 0x12);
    EXPECT_EQ(r.ReadU16(), 0x3456);
    EXPECT_EQ(r.ReadI16(), -2);
    EXPECT_EQ(r.ReadI32(), static_cast<std::int32_t>(0xDEADBEEF));
    EXPECT_EQ(r.ReadI32(), 1);
    EXPECT_EQ(r.Status(), stOk);
}

TEST(Stream, FirstErrorSticksAndAfterItReadsGiveZerosAndWritesNothing) {
    TMemStream s(Bytes{0x01, 0x02, 0x03});
    EXPECT_EQ(s.ReadU16(), 0x0201);
    EXPECT_EQ(s.ReadU16(), 0); // one byte left: the read fails and gives zeros
    EXPECT_EQ(s.Status(), stReadError);
    s.Error(stError);
    EXPECT_EQ(s.Status(), stReadError); // the first error sticks

    s.Write("xyz", 3);
    // Writes under an error are dropped without any further sign, so a caller may check the status
    // once after a whole run of them.
    s.WriteU16(7);
    EXPECT_EQ(s.Bytes(), (Bytes{0x01, 0x02, 0x03}));
    // The nines show that a failed Read clears the caller's buffer instead of leaving old contents
    // in it.
    std::uint8_t buffer[4] = {9, 9, 9, 9};
    s.Read(buffer, sizeof buffer);
    EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{0, 0, 0, 0}));
    // Null comes back both for an error and for a stored null object; only the status tells them
    // apart.
    EXPECT_EQ(s.Get(), nullptr);

    s.Reset();
    EXPECT_EQ(s.Status(), stOk);
}

TEST(Stream, GetAndPutGoThroughTheTypeTable) {
    // Each test that needs the type registers it, so either can run alone. When both run in one
    // process the same pair is registered twice, which must do no harm.
    RegisterStreamType(kPointType, &Point::Build);
    ASSERT_TRUE(StreamTypeRegistered(kPointType));
    EXPECT_FALSE(StreamTypeRegistered(4712));

    Point p;
    p.x = -300;
    // Three bytes take in the terminator; the other two stay zero from the initializer, which
    // makes all five stored bytes predictable.
    std::memcpy(p.label, "ab", 3);
    TMemStream w;
    w.Put(&p);
    w.Put(nullptr);
    EXPECT_EQ(w.Status(), stOk);
    // 4711 is 0x1267, giving 67 12, and -300 is 0xFED4, giving D4 FE. Five label bytes follow, and
    // the last two zeros are the type word that stands for the null object.
    EXPECT_EQ(w.Bytes(), (Bytes{0x67, 0x12, 0xD4, 0xFE, 'a', 'b', 0, 0, 0, 0, 0}));

    TMemStream r(w.Bytes());
    auto object = r.Get();
    ASSERT_NE(object, nullptr);
    // Get returns the base type, so the cast proves that the type word led to Point's own builder.
    auto* back = dynamic_cast<Point*>(object.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, -300);
    EXPECT_STREQ(back->label, "ab");
    EXPECT_EQ(r.Get(), nullptr); // type word 0: no object, no error
    EXPECT_EQ(r.Status(), stOk);
}

TEST(Stream, GetAndPutErrors) {
    RegisterStreamType(kPointType, &Point::Build);
    struct Case {
        const char* name;
        Bytes bytes;
        int status;
    } cases[] = {
        {"unknown type word", {0x68, 0x12, 1, 2, 3, 4, 5, 6, 7}, stGetError},
        {"body ends early", {0x67, 0x12, 1, 2, 3}, stReadError},
        {"type word cut", {0x67}, stReadError},
        {"empty stream", {}, stReadError},
    };
    // The unknown type has a full seven-byte body behind it, so only the table lookup can fail. In
    // the early end, x takes 1 and 2, the label finds one byte of its five, and the half-read
    // object must not come out.
    for (const auto& c : cases) {
        TMemStream r(c.bytes);
        EXPECT_EQ(r.Get(), nullptr) << c.name;
        EXPECT_EQ(r.Status(), c.status) << c.name;
    }

    Stranger stranger;
    TMemStream w;
    w.WriteU8(0xAA);
    // Put must look the type up before writing anything, or a type word without a reader would be
    // left in the stream.
    w.Put(&stranger);
    EXPECT_EQ(w.Status(), stPutError);
    EXPECT_EQ(w.Bytes(), (Bytes{0xAA})); // nothing of the stranger written
}

class BufStreamTest : public TempDirTest {};

TEST_F(BufStreamTest, WritesAndReadsBackThroughTheBuffer) {
    Bytes data(5000);
    // i * 7 alone repeats every 256 bytes, so a lost or swapped buffer could go unseen; adding i /
    // 256 makes neighbouring blocks differ.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    {
        TBufStream s(Path("data.bin"), TBufStream::Mode::Create);
        // Pieces of awkward sizes so that writes straddle the buffer's end.
        for (std::size_t at = 0; at < data.size();) {
            // The pieces start at 1, 2, 4 and 8 bytes; the one that begins at 1023 is 324 long and
            // so crosses the 1024-byte mark. The minimum keeps the last piece inside the data.
            std::size_t n = std::min<std::size_t>(data.size() - at, 1 + at % 700);
            s.Write(data.data() + at, n);
            at += n;
        }
        EXPECT_EQ(s.Status(), stOk);
    } // closed (and flushed) by the destructor
    TBufStream r(Path("data.bin"), TBufStream::Mode::Read);
    Bytes back(data.size());
    for (std::size_t at = 0; at < back.size();) {
        // Reading uses other piece sizes than writing, starting at 3, 6 and 12, so its buffer
        // edges fall at different places within a piece.
        std::size_t n = std::min<std::size_t>(back.size() - at, 3 + at % 1100);
        r.Read(back.data() + at, n);
        at += n;
    }
    EXPECT_EQ(r.Status(), stOk);
    EXPECT_EQ(back, data);
    r.ReadU8();
    EXPECT_EQ(r.Status(), stReadError); // the file ended
}

TEST_F(BufStreamTest, BufferIsWrittenOutWhenFullAndOnFlush) {
    // The first file write is refused: the status shows exactly when it happens.
    FileFaultPlan::FailNth(FileFaultPlan::Op::Write, 1, EIO);
    TBufStream s(Path("out.bin"), TBufStream::Mode::Create);
    Bytes chunk(1023, 0x5A);
    s.Write(chunk.data(), chunk.size());
    EXPECT_EQ(s.Status(), stOk) << "written out before the buffer was full";
    // The full buffer goes out within this very call, not at the start of the next write, so the
    // refusal shows at once.
    s.WriteU8(1); // the 1024th byte fills the buffer
    EXPECT_EQ(s.Status(), stError);
}

TEST_F(BufStreamTest, SmallWritesReachTheFileOnlyOnFlush) {
    TBufStream s(Path("out.bin"), TBufStream::Mode::Create);
    s.Write("hello", 5);
    // The file already exists but is empty, because the five bytes are still in the buffer.
    EXPECT_EQ(ReadText(Path("out.bin")), "");
    s.Flush();
    EXPECT_EQ(ReadText(Path("out.bin")), "hello");
    s.Write("!", 1);
    s.Close();
    EXPECT_EQ(ReadText(Path("out.bin")), "hello!");
    EXPECT_EQ(s.Status(), stOk);
}

TEST_F(BufStreamTest, ThirdBufferGoesOutAtClose) {
    // 2049 bytes: two full buffers during the writes, the last byte at close.
    FileFaultPlan::FailNth(FileFaultPlan::Op::Write, 3, ENOSPC, true);
    TBufStream s(Path("out.bin"), TBufStream::Mode::Create);
    Bytes data(2049, 1);
    s.Write(data.data(), data.size());
    // Good status after the last write does not mean the data is on file: one byte is still
    // buffered. A caller has to check again after Close, where the full disk shows up.
    EXPECT_EQ(s.Status(), stOk);
    s.Close();
    EXPECT_EQ(s.Status(), stWriteError);
    EXPECT_EQ(ReadText(Path("out.bin")).size(), 2048u); // half of one byte is none
}

TEST_F(BufStreamTest, EachFileFailureHasItsStatus) {
    WriteText(Path("short.bin"), "abc");
    WriteText(Path("locked.bin"), "abc");
    WriteText(Path("ok.bin"), "abc");
    // Mode 0444 stops a writer only when the tests run without root's rights.
    ASSERT_EQ(chmod(Path("locked.bin").c_str(), 0444), 0);
    // The status tells the kinds of failure apart: stInitError for a failed open, stWriteError for
    // a full disk, stReadError for a file that ends too soon, and stError for other refusals. An
    // early end is no system failure, so its errno is 0.
    struct Case {
        const char* name;
        const char* file;
        TBufStream::Mode mode;
        FileFaultPlan::Op op; // planned fault (nth 0: none)
        int nth;
        int error;
        bool shortWrite;
        bool write; // write 10 bytes and close; otherwise read 4 bytes
        int status;
        int systemError; // the errno behind the status
    } cases[] = {
        {"missing file", "none.bin", TBufStream::Mode::Read, FileFaultPlan::Op::Open, 0, 0, false,
         false, stInitError, ENOENT},
        {"read-only file opened for writing", "locked.bin", TBufStream::Mode::ReadWrite,
         FileFaultPlan::Op::Open, 0, 0, false, false, stInitError, EACCES},
        {"cannot create", "new.bin", TBufStream::Mode::Create, FileFaultPlan::Op::Open, 1, EACCES,
         false, true, stInitError, EACCES},
        {"read refused", "short.bin", TBufStream::Mode::Read, FileFaultPlan::Op::Read, 1, EIO,
         false, false, stError, EIO},
        {"file ends early", "short.bin", TBufStream::Mode::Read, FileFaultPlan::Op::Read, 0, 0,
         false, false, stReadError, 0},
        {"write refused", "new.bin", TBufStream::Mode::Create, FileFaultPlan::Op::Write, 1, EIO,
         false, true, stError, EIO},
        {"disk full", "new.bin", TBufStream::Mode::Create, FileFaultPlan::Op::Write, 1, ENOSPC,
         true, true, stWriteError, ENOSPC},
        {"reading a write-only stream", "new.bin", TBufStream::Mode::Create,
         FileFaultPlan::Op::Read, 0, 0, false, false, stError, EBADF},
        {"all well", "ok.bin", TBufStream::Mode::ReadWrite, FileFaultPlan::Op::Read, 0, 0, false,
         true, stOk, 0},
    };
    for (const auto& c : cases) {
        // The fault plan is shared static state, so a plan left by the row before must go before
        // this row opens its file.
        FileFaultPlan::Clear();
        if (c.nth)
            FileFaultPlan::FailNth(c.op, c.nth, c.error, c.shortWrite);
        TBufStream s(Path(c.file), c.mode);
        if (c.write) {
            // In the row whose open fails, these calls must leave stInitError and its errno in
            // place.
            s.Write("0123456789", 10);
            s.Close();
        } else {
            // Four bytes are wanted and short.bin holds three, which gives the early end without
            // any planned fault.
            s.ReadI32();
        }
        EXPECT_EQ(s.Status(), c.status) << c.name;
        EXPECT_EQ(s.SystemError(), c.systemError) << c.name;
        // Reset has to clear the errno together with the status, or an old cause would be reported
        // beside a good status.
        s.Reset();
        EXPECT_EQ(s.SystemError(), 0) << c.name;
    }
}

TEST_F(BufStreamTest, WritingAfterReadingContinuesWhereTheReaderStands) {
    WriteText(Path("rw.bin"), "ABCDEFGH");
    {
        TBufStream s(Path("rw.bin"), TBufStream::Mode::ReadWrite);
        // The buffer may have taken in more of the file than these two bytes. The write must still
        // land at offset 2, where the reader stands, and the next read goes on at offset 4 with E.
        EXPECT_EQ(s.ReadU16(), 'A' | ('B' << 8));
        s.Write("xy", 2);
        EXPECT_EQ(s.ReadU8(), 'E'); // the write is flushed before reading on
        EXPECT_EQ(s.Status(), stOk);
    }
    EXPECT_EQ(ReadText(Path("rw.bin")), "ABxyEFGH");
}

TEST_F(BufStreamTest, SyncFlushesAndReportsRefusal) {
    TBufStream s(Path("out.bin"), TBufStream::Mode::Create);
    s.Write("abc", 3);
    EXPECT_TRUE(s.Sync());
    EXPECT_EQ(ReadText(Path("out.bin")), "abc");
    // The count starts when the plan is made: one Sync has already succeeded, and it is the next
    // one that fails.
    FileFaultPlan::FailNth(FileFaultPlan::Op::Sync, 1, EIO);
    // The refusal is reported twice, by the return value and by the status, which then sticks.
    EXPECT_FALSE(s.Sync());
    EXPECT_EQ(s.Status(), stError);
}

TEST_F(BufStreamTest, CreateCutsAnExistingFile) {
    WriteText(Path("old.bin"), "a long old content");
    {
        // Without the cut, the three new bytes would only cover "a l" and leave "ong old content"
        // behind them.
        TBufStream s(Path("old.bin"), TBufStream::Mode::Create);
        s.Write("new", 3);
    }
    EXPECT_EQ(ReadText(Path("old.bin")), "new");
}

} // namespace
