#include "locations/real6.h"

#include <cmath>

namespace {
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kHidden = std::uint64_t{1} << kFractionBits;
} // namespace

double Real6ToDouble(const Real6& r) {
    const std::uint8_t* b = r.bytes;
    if (b[0] == 0)
        return 0.0;
    std::uint64_t fraction = std::uint64_t{b[1]} | std::uint64_t{b[2]} << 8 |
                             std::uint64_t{b[3]} << 16 | std::uint64_t{b[4]} << 24 |
                             std::uint64_t{b[5] & 0x7Fu} << 32;
    // 40 significant bits fit a double's 53 exactly; ldexp by a power of two is exact.
    double magnitude = std::ldexp(static_cast<double>(kHidden | fraction),
                                  static_cast<int>(b[0]) - kBias - kFractionBits);
    return (b[5] & 0x80u) ? -magnitude : magnitude;
}

bool Real6FromDouble(double value, Real6& out) {
    if (!std::isfinite(value))
        return false;
    if (value == 0.0) {
        out = Real6{};
        return true;
    }
    int exp2 = 0;
    double m = std::frexp(std::fabs(value), &exp2); // m in [0.5, 1)
    int exponent = exp2 - 1;                        // value = 2m * 2^exponent, 2m in [1, 2)
    // All 53 significant bits as an integer in [2^52, 2^53), exact.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
    constexpr int kDrop = 53 - (kFractionBits + 1);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDrop - 1);
    std::uint64_t kept = mantissa >> kDrop;
    std::uint64_t rest = mantissa & ((std::uint64_t{1} << kDrop) - 1);
    if (rest > kHalf || (rest == kHalf && (kept & 1u)))
        ++kept;
    if (kept == kHidden << 1) { // rounded up to the next power of two
        kept = kHidden;
        ++exponent;
    }
    int biased = exponent + kBias;
    if (biased < 1 || biased > 255)
        return false;
    std::uint64_t fraction = kept - kHidden;
    out.bytes[0] = static_cast<std::uint8_t>(biased);
    for (int i = 1; i <= 5; ++i)
        out.bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    if (value < 0)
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
