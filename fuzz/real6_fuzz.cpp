// Real6 both ways. Properties: any six bytes decode to a finite value that encodes
// back to the same bytes (zero, byte 0 = 0, to six zero bytes); any finite double
// in range encodes, to a value no farther from it than half a unit in the last
// place of the 39-bit fraction; values out of range are refused.
//
// Input: 6 bytes of a Real6, then 8 bytes of a double.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "locations/real6.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 6) {
        Real6 r;
        std::memcpy(r.bytes, data, 6);
        const double v = Real6ToDouble(r);
        FUZZ_CHECK(std::isfinite(v));
        Real6 back;
        FUZZ_CHECK(Real6FromDouble(v, back));
        if (r.bytes[0] == 0) {
            FUZZ_CHECK(v == 0.0);
            for (std::uint8_t b : back.bytes)
                FUZZ_CHECK(b == 0);
        } else {
            FUZZ_CHECK(std::memcmp(back.bytes, r.bytes, 6) == 0);
        }
    }
    if (size >= 14) {
        double x = 0;
        std::memcpy(&x, data + 6, sizeof x);
        if (!std::isfinite(x)) {
            Real6 out;
            FUZZ_CHECK(!Real6FromDouble(x, out));
            return 0;
        }
        const double smallest = std::ldexp(1.0, -128);
        const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
        const double ax = std::fabs(x);
        Real6 out;
        const bool encoded = Real6FromDouble(x, out);
        if (x == 0.0 || (ax >= smallest && ax <= largest))
            FUZZ_CHECK(encoded);
        if (ax > std::ldexp(2.0, 126) || (x != 0.0 && ax < std::ldexp(1.0, -129)))
            FUZZ_CHECK(!encoded);
        if (encoded) {
            const double y = Real6ToDouble(out);
            FUZZ_CHECK(std::signbit(y) == std::signbit(x) || y == 0.0);
            // Half a unit of the 39-bit fraction at y's exponent.
            int e = 0;
            std::frexp(y, &e);
            const double half_ulp = std::ldexp(1.0, e - 1 - 39 - 1);
            FUZZ_CHECK(std::fabs(x - y) <= half_ulp || y == 0.0);
        }
    }
    return 0;
}
