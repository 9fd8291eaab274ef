#pragma once
// Real6: the 6-byte real of location records and of the database file.
//
// Byte 0 is the exponent biased by 129; 0 there means the value zero (the other
// five bytes are then ignored). Bytes 1..5 hold a 39-bit fraction, little-endian;
// bit 7 of byte 5 is the sign. Value: (-1)^sign * (1 + fraction / 2^39) * 2^(exp - 129).
// Examples: 1 = 81 00 00 00 00 00, 9.5 = 84 00 00 00 00 18, -8 = 84 00 00 00 00 80.
//
// Every Real6 converts exactly to a double, so programs hold these values as doubles
// and convert only at the stream.

#include <bit>
#include <cstdint>

struct Real6 {
    std::uint8_t bytes[6] = {0, 0, 0, 0, 0, 0};
};

// The exact value, from six bytes in place (a record body, say). Inline: large files
// decode four per record.
inline double Real6BytesToDouble(const std::uint8_t* b) {
    if (b[0] == 0)
        return 0.0;
    // The fraction moves into the top of a double's 52; the exponent is rebiased.
    std::uint64_t fraction = std::uint64_t{b[1]} | std::uint64_t{b[2]} << 8 |
                             std::uint64_t{b[3]} << 16 | std::uint64_t{b[4]} << 24 |
                             std::uint64_t{b[5] & 0x7Fu} << 32;
    std::uint64_t bits = (std::uint64_t{b[0]} - 129 + 1023) << 52 | fraction << 13 |
                         std::uint64_t{b[5] & 0x80u} << 56;
    return std::bit_cast<double>(bits);
}

// The exact value.
inline double Real6ToDouble(const Real6& r) {
    return Real6BytesToDouble(r.bytes);
}

// The nearest Real6 to `value` (fraction rounded to nearest, ties to even, a carry
// moving into the exponent). Zero (either sign) gives six zero bytes. Returns false
// and leaves `out` untouched for a value the format cannot hold: NaN, an infinity,
// or a magnitude outside 2^-128 .. (2 - 2^-39) * 2^126 after rounding.
bool Real6FromDouble(double value, Real6& out);

// `value` rounded to the nearest Real6, as a double; false (and `out` untouched)
// when the format cannot hold it.
bool RoundToReal6(double value, double& out);
