// Code page 1252 and UTF-8 both ways. Properties: any bytes read as code page
// 1252 go to UTF-8 and come back whole; any bytes read as UTF-8 give at most one
// byte per input byte, each character decoded moves on by one to four bytes, and
// text that converted without a substitution goes back to the very same UTF-8.
//
// Input: any bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "platform/core/cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string back;
    FUZZ_CHECK(Utf8ToCp1252(Cp1252ToUtf8(input), back) == 0);
    FUZZ_CHECK(back == input);

    std::size_t characters = 0;
    for (std::size_t at = 0; at < input.size(); ++characters) {
        const std::size_t before = at;
        const char32_t c = NextUtf8Character(input, at);
        FUZZ_CHECK(at > before && at - before <= 4);
        FUZZ_CHECK(c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF));
    }
    std::string text;
    const int substituted = Utf8ToCp1252(input, text);
    FUZZ_CHECK(text.size() == characters && text.size() <= input.size());
    FUZZ_CHECK(substituted >= 0 && static_cast<std::size_t>(substituted) <= text.size());
    if (substituted == 0)
        FUZZ_CHECK(Cp1252ToUtf8(text) == input);
    return 0;
}
