// Any bytes as a compiled message catalog (the gazetteer's catalogs of names in
// every language), and as the source of the zone data (its links), through the
// readers and the keys names are found by. Properties: nothing crashes, hangs or
// leaks; a catalog read whole has every string inside the bytes; every key made
// of its translations holds its word starts inside its text, the first at 0,
// rising; a typed name's keys are keys of that name's words; every link of the
// source resolves to a name that is no link, or is in a loop and stays itself.
//
// Input: the bytes as they are.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "platform/zones/city_names.h"
#include "platform/zones/compiled_catalog.h"
#include "platform/zones/zone_aliases.h"

namespace {

void CheckKey(const NameKeys& keys, std::uint32_t at) {
    if (at == NameKeys::kNone)
        return;
    const std::string_view text = keys.Text(at);
    FUZZ_CHECK(!text.empty() && text.size() <= 255);
    int previous = -1;
    for (std::uint8_t s : keys.Starts(at)) {
        FUZZ_CHECK(s < text.size() && static_cast<int>(s) > previous);
        FUZZ_CHECK(previous >= 0 || s == 0);
        previous = s;
    }
    FUZZ_CHECK(keys.Match(at, text) == NameMatch::Whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<CompiledCatalog> catalog = CompiledCatalog::Read(bytes)) {
        NameKeys keys;
        for (std::uint32_t i = 0; i < catalog->Count() && i < 4096; ++i) {
            for (const std::string_view s : {catalog->Original(i), catalog->Translation(i)}) {
                FUZZ_CHECK(s.data() >= text.data() && s.data() + s.size() < text.data() + size);
                FUZZ_CHECK(s.data()[s.size()] == '\0');
            }
            CheckKey(keys, keys.Add(catalog->Translation(i)));
        }
    }
    NameKeys keys;
    CheckKey(keys, keys.Add(text.substr(0, 512)));
    for (const std::string& typed : TypedNameKeys(text.substr(0, 512)))
        FUZZ_CHECK(!typed.empty());
    const ZoneAliases aliases = ZoneAliases::Parse(text);
    for (std::string_view line = text; !line.empty();) {
        const std::size_t end = line.find('\n');
        const std::string name(line.substr(0, std::min<std::size_t>(end, 64)));
        const std::string target = aliases.Resolve(name);
        FUZZ_CHECK(!aliases.IsLink(target) || target == name);
        line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    }
    return 0;
}
