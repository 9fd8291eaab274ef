/*
 * Tests the conversion between double and a six-byte real in both directions. Encoding must give
 * the nearest value, with ties going to the even neighbour, or refuse and leave the output
 * untouched; decoding must be exact. Small helpers turn the conversions into functions on byte
 * arrays, so that tables of known patterns can be compared directly. A final pair of tests joins
 * both directions, since a value once rounded to this format must not change when it is saved and
 * loaded again.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "locations/real6.h"

namespace {

using Bytes = std::array<std::uint8_t, 6>;

// Returns the six bytes whether or not the value was accepted, so a refused value comes back as
// the 0xEE filling. Callers who need the verdict pass `ok`.
Bytes Encode(double v, bool* ok = nullptr) {
    Real6 r;
    std::memset(r.bytes, 0xEE, sizeof r.bytes); // shows whether a refusal touched it
    bool accepted = Real6FromDouble(v, r);
    if (ok)
        *ok = accepted;
    Bytes b;
    std::memcpy(b.data(), r.bytes, 6);
    return b;
}

double Decode(const Bytes& b) {
    Real6 r;
    std::memcpy(r.bytes, b.data(), 6);
    return Real6ToDouble(r);
}

struct EncodeCase {
    const char* what;
    double value;
    Bytes bytes;
};

// Has to stand before the table below, which uses it: objects in one file that are initialized at
// run time are set up in order of definition.
const double kOneUlp6 = std::ldexp(1.0, -39); // one unit of the 39-bit fraction at 1

// Byte 0 is the exponent plus 129, and zero there means the value 0. The fraction follows from its
// lowest byte up, with the sign in the top bit of the last byte. For 12.75 = 1.59375 * 2^3 that
// gives 0x84 and 0.59375 * 128 = 76 = 0x4C. The leading 1 is not stored.
const EncodeCase kEncodeCases[] = {
    {"zero", 0.0, {0, 0, 0, 0, 0, 0}},
    {"negative zero", -0.0, {0, 0, 0, 0, 0, 0}},
    {"one", 1.0, {0x81, 0, 0, 0, 0, 0}},
    {"minus one", -1.0, {0x81, 0, 0, 0, 0, 0x80}},
    {"nine and a half", 9.5, {0x84, 0, 0, 0, 0, 0x18}},
    {"minus eight", -8.0, {0x84, 0, 0, 0, 0, 0x80}},
    {"twelve and three quarters", 12.75, {0x84, 0, 0, 0, 0, 0x4C}},
    {"a half", 0.5, {0x80, 0, 0, 0, 0, 0}},
    {"a tenth, rounded up", 0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {"lowest fraction bit", 1.0 + kOneUlp6, {0x81, 0x01, 0, 0, 0, 0}},
    {"highest fraction bit", 1.5, {0x81, 0, 0, 0, 0, 0x40}},
    {"exact half way rounds to even (down)", 1.0 + kOneUlp6 / 2, {0x81, 0, 0, 0, 0, 0}},
    {"exact half way rounds to even (up)", 1.0 + 3 * kOneUlp6 / 2, {0x81, 0x02, 0, 0, 0, 0}},
    {"just above half way rounds up",
     1.0 + kOneUlp6 / 2 + std::ldexp(1.0, -52),
     {0x81, 0x01, 0, 0, 0, 0}},
    {"just below half way rounds down",
     1.0 + kOneUlp6 / 2 - std::ldexp(1.0, -52),
     {0x81, 0, 0, 0, 0, 0}},
    {"carry into the exponent", 2.0 - std::ldexp(1.0, -41), {0x82, 0, 0, 0, 0, 0}},
    {"negative carry", -(2.0 - std::ldexp(1.0, -41)), {0x82, 0, 0, 0, 0, 0x80}},
    {"largest", std::ldexp(2.0 - kOneUlp6, 126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"smallest", std::ldexp(1.0, -128), {0x01, 0, 0, 0, 0, 0}},
    {"just under the smallest rounds up into range",
     std::nextafter(std::ldexp(1.0, -128), 0.0),
     {0x01, 0, 0, 0, 0, 0}},
};

TEST(Real6Encode, GivesTheNearestValue) {
    for (const EncodeCase& c : kEncodeCases) {
        bool ok = false;
        EXPECT_EQ(Encode(c.value, &ok), c.bytes) << c.what;
        EXPECT_TRUE(ok) << c.what;
    }
}

// The limits follow from the exponent byte: 2^127 would need 127 + 129 = 256, and 2^-129 would
// need 0, which already means zero. A value just below 2^127 is refused too when rounding carries
// it there.
TEST(Real6Encode, RefusesWhatTheFormatCannotHold) {
    const struct {
        const char* what;
        double value;
    } cases[] = {
        {"NaN", std::numeric_limits<double>::quiet_NaN()},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"minus infinity", -std::numeric_limits<double>::infinity()},
        {"2^127", std::ldexp(1.0, 127)},
        {"rounds up past the largest", std::ldexp(2.0 - std::ldexp(1.0, -41), 126)},
        {"largest double", std::numeric_limits<double>::max()},
        {"2^-129", std::ldexp(1.0, -129)},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min()},
        {"minus 2^-130", -std::ldexp(1.0, -130)},
    };
    for (const auto& c : cases) {
        bool ok = true;
        EXPECT_EQ(Encode(c.value, &ok), (Bytes{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE})) << c.what;
        EXPECT_FALSE(ok) << c.what;
        // A refusal must leave the caller's variable alone, so the starting 42 has to survive.
        double rounded = 42;
        EXPECT_FALSE(RoundToReal6(c.value, rounded)) << c.what;
        EXPECT_EQ(rounded, 42) << c.what;
    }
}

TEST(Real6Decode, GivesTheExactValue) {
    // For the 0.1 pattern, 0x7D gives 2^-4. With the leading 1 put back, the fraction is a 40-bit
    // integer counted in units of 2^-39, hence the scale of 2^-43.
    const struct {
        Bytes bytes;
        double value;
    } cases[] = {
        {{0x81, 0, 0, 0, 0, 0}, 1.0},
        {{0x84, 0, 0, 0, 0, 0x18}, 9.5},
        {{0x84, 0, 0, 0, 0, 0x80}, -8.0},
        {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, std::ldexp(879609302221.0, -43)}, // nearest to 0.1
        {{0x81, 0x01, 0, 0, 0, 0}, 1.0 + kOneUlp6},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -std::ldexp(2.0 - kOneUlp6, 126)},
        {{0x01, 0, 0, 0, 0, 0}, std::ldexp(1.0, -128)},
        // Byte 0 alone says zero: whatever the other bytes hold is ignored.
        {{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0.0},
        {{0x00, 0, 0, 0, 0, 0x80}, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.value);
}

// Every non-zero pattern survives decode and encode unchanged: the double holds it
// exactly and the encoder finds it again.
TEST(Real6RoundTrip, EveryNonZeroPatternComesBackUnchanged) {
    // The fixed start makes each run test the same patterns, so a failing pattern number can be
    // reproduced. The unsigned multiplication wraps by definition.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        Bytes b;
        // Takes bits 8 to 55 and leaves out the lowest eight, which repeat after short periods in
        // a generator of this kind.
        for (int k = 0; k < 6; ++k)
            b[k] = static_cast<std::uint8_t>(state >> (8 * k + 8));
        if (i < 256)
            b[0] = static_cast<std::uint8_t>(i); // every exponent at least once
        // With byte 0 zero, the pattern decodes to 0.0 and encodes as six zero bytes, so other
        // bits in it could not come back.
        if (b[0] == 0)
            continue;
        bool ok = false;
        ASSERT_EQ(Encode(Decode(b), &ok), b) << "pattern " << i;
        ASSERT_TRUE(ok);
    }
}

TEST(Real6RoundTrip, RoundToReal6GivesTheStoredValue) {
    double out = 0;
    ASSERT_TRUE(RoundToReal6(0.1, out));
    // 0.1 has no finite binary form, and 40 significant bits hold less of it than a double does.
    // -8.5 below is exact and passes unchanged.
    EXPECT_NE(out, 0.1);
    EXPECT_EQ(out, Decode({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
    ASSERT_TRUE(RoundToReal6(-8.5, out));
    EXPECT_EQ(out, -8.5);
}

} // namespace
