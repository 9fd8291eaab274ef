// The one result type of files and outside sources.
#include <cerrno>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/result.h"

namespace {

// A default-made result and Done() must look the same. Success shows in HasError() alone: zero
// from Error() and Code() proves nothing, as some failures in the next test carry zero in both.
TEST(ResultTest, DoneCarriesNothing) {
    for (const Result& done : {Result(), Result::Done()}) {
        EXPECT_FALSE(done.HasError());
        EXPECT_EQ(done.Error(), 0);
        EXPECT_EQ(done.Code(), 0);
        EXPECT_EQ(done.ErrorString(), "");
        EXPECT_EQ(done.Cause(), "");
    }
}

TEST(ResultTest, AFailureNamesTheFileAndKeepsItsCauseApart) {
    // Error() holds the errno, Code() a number of the caller's own, and the message is built as
    // action, file, colon, cause. An int as the fourth argument becomes the code, while text there
    // replaces the system's wording. EACCES without text gives "Permission denied", so those
    // expected strings rest on the C library's wording.
    const struct {
        Result result;
        int error;
        int code;
        const char* message;
        const char* cause;
    } cases[] = {
        {Result::FileFailed("Cannot read", "ZONEBOOK.DTA", EACCES), EACCES, 0,
         "Cannot read ZONEBOOK.DTA: Permission denied", "Permission denied"},
        {Result::FileFailed("Cannot write", "dir/ZONEBOOK.DTA", ENOSPC, -4), ENOSPC, -4,
         "Cannot write dir/ZONEBOOK.DTA: No space left on device", "No space left on device"},
        // A cause in words where the system's number says less, or there is none.
        {Result::FileFailed("Cannot read", "zone.tab", 0, "not a regular file"), 0, 0,
         "Cannot read zone.tab: not a regular file", "not a regular file"},
        {Result::FileFailed("Cannot read", "ZONEBOOK.DTA", 0, "no location list in it", -5), 0, -5,
         "Cannot read ZONEBOOK.DTA: no location list in it", "no location list in it"},
        {Result::FileFailed("Cannot write", "ORBIS.INI", EROFS, "The file is read-only"), EROFS, 0,
         "Cannot write ORBIS.INI: The file is read-only", "The file is read-only"},
        // Nothing to say beyond the file: the message is all there is.
        {Result::FileFailed("No file at", "ZONEBOOK.TZ", 0), 0, 0, "No file at ZONEBOOK.TZ",
         "No file at ZONEBOOK.TZ"},
        {Result::Failed(EIO, "The gazetteer is unreadable"), EIO, 0, "The gazetteer is unreadable",
         "The gazetteer is unreadable"},
    };
    for (const auto& c : cases) {
        // This must hold even for the row with error 0 and code 0, so failure cannot be worked out
        // from the numbers.
        EXPECT_TRUE(c.result.HasError()) << c.message;
        EXPECT_EQ(c.result.Error(), c.error) << c.message;
        EXPECT_EQ(c.result.Code(), c.code) << c.message;
        EXPECT_EQ(c.result.ErrorString(), c.message);
        EXPECT_EQ(c.result.Cause(), c.cause) << c.message;
    }
    // The text can be had without a Result; errno 0 drops the colon as well as the cause.
    EXPECT_EQ(FileMessage("Cannot read", "ZONEBOOK.TZ", ENOENT),
              "Cannot read ZONEBOOK.TZ: No such file or directory");
    EXPECT_EQ(FileMessage("Cannot read", "ZONEBOOK.TZ", 0), "Cannot read ZONEBOOK.TZ");
}

// Both returns convert implicitly to the ResultOf, so a function can hand back either a plain
// failure or the value itself.
ResultOf<std::unique_ptr<int>> Made(bool fail) {
    if (fail)
        return Result::FileFailed("Cannot read", "x", EIO, -1);
    return std::make_unique<int>(7);
}

TEST(ResultTest, AValueOrTheFailureThatKeptItFromBeingMade) {
    ResultOf<std::unique_ptr<int>> made = Made(false);
    ASSERT_FALSE(made.HasError());
    EXPECT_FALSE(made.result().HasError());
    ASSERT_NE(made.value(), nullptr);
    // A unique_ptr cannot be copied, so release() has to move it out; from here the int belongs to
    // taken.
    std::unique_ptr<int> taken = made.release();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 7);

    ResultOf<std::unique_ptr<int>> failed = Made(true);
    EXPECT_TRUE(failed.HasError());
    // Asking a failed result for its value is allowed here and gives a null pointer.
    EXPECT_EQ(failed.value(), nullptr);
    EXPECT_EQ(failed.result().Error(), EIO);
    EXPECT_EQ(failed.result().Code(), -1);
    EXPECT_EQ(failed.result().ErrorString(), "Cannot read x: Input/output error");

    // A const ResultOf must still let its value be read.
    const ResultOf<std::string> text = std::string("bytes");
    EXPECT_FALSE(text.HasError());
    EXPECT_EQ(text.value(), "bytes");
}

} // namespace
