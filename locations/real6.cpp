#include "locations/real6.h"

#include <bit>

// Both directions work on the bits of the IEEE double: a Real6 is a double with a
// 39-bit fraction and a narrower exponent range, so no arithmetic is needed.
namespace {
constexpr int kBias = 129;
constexpr int kDoubleBias = 1023;
constexpr int kFractionBits = 39;
constexpr int kDrop = 52 - kFractionBits; // fraction bits a double has beyond ours
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
} // namespace

bool Real6FromDouble(double value, Real6& out) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & kFractionMask;
    if (field == 0x7FF)
        return false; // infinity or NaN
    if (field == 0) {
        if (fraction != 0)
            return false; // subnormal: far below 2^-128
        out = Real6{};    // either zero
        return true;
    }
    int exponent = field - kDoubleBias;
    // Round the 52-bit fraction to 39 bits, to nearest, ties to even.
    constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDrop - 1);
    std::uint64_t rest = fraction & ((std::uint64_t{1} << kDrop) - 1);
    fraction >>= kDrop;
    if (rest > kHalf || (rest == kHalf && (fraction & 1u)))
        ++fraction;
    if (fraction >> kFractionBits) { // rounded up to the next power of two
        fraction = 0;
        ++exponent;
    }
    const int biased = exponent + kBias;
    if (biased < 1 || biased > 255)
        return false;
    out.bytes[0] = static_cast<std::uint8_t>(biased);
    for (int i = 1; i <= 5; ++i)
        out.bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    if (bits & kSignBit)
        out.bytes[5] |= 0x80u;
    return true;
}

bool RoundToReal6(double value, double& out) {
    Real6 r;
    if (!Real6FromDouble(value, r))
        return false;
    out = Real6ToDouble(r);
    return true;
}
