// Any text as ZONEBOOK.TZ, read for the built-in list. Properties: nothing
// crashes, hangs or leaks; every link names a location of the list as the list
// spells it, each location at most once, in the list's order, with a zone of the
// zone names' grammar that the zone data has; the counts add up; at most one zone
// check is made for each location named; the text reads the same whatever its
// line ends; what a save writes of the links reads back as the same links, with
// nothing skipped; the notice holds no control byte.
//
// Input: a control byte (bit 0: no zone data, so no zone is refused), then the
// file's text. The zone data is the input's own: a zone is there unless its name
// hashes to a multiple of 5.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/line_ends.h"
#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "locations/zone_links_file.h"
#include "platform/zones/zone_files.h"

namespace {

bool ZoneThere(std::string_view zone) {
    std::uint32_t h = 2166136261u;
    for (char c : zone)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h % 5 != 0;
}

bool SameLinks(const std::vector<ZoneLink>& a, const std::vector<ZoneLink>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].region != b[i].region || a[i].zone != b[i].zone)
            return false;
    return true;
}

LocationBook& Book() {
    static LocationBook book(MakeBuiltinLocations());
    return book;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> fields = SplitFuzzInput(data, size, 2);
    const bool zoneData = fields[0].empty() || (fields[0][0] & 1) == 0;
    const std::string& text = fields[1];
    LocationBook& book = Book();
    const TLocationCollection& list = *book.List();

    int checks = 0;
    const ZoneKnown known = [&checks](std::string_view zone) {
        ++checks;
        return ZoneThere(zone);
    };
    const ZoneLinksLoad load = ReadZoneLinksText(text, list, zoneData ? known : nullptr);
    FUZZ_CHECK(load.skipped ==
               load.notLinks + load.unknownZones + load.noLocation + load.namedAgain);
    FUZZ_CHECK(load.followed == static_cast<int>(load.links.size()));
    FUZZ_CHECK(load.caseDiffers <= load.followed);
    int previous = -1;
    for (const ZoneLink& link : load.links) {
        int at = -1;
        FUZZ_CHECK(list.Search(link.name.c_str(), at));
        FUZZ_CHECK(link.name == list.At(at)->Name && link.region == list.At(at)->Region);
        FUZZ_CHECK(at > previous); // the list's order, each location once
        previous = at;
        FUZZ_CHECK(IsZoneName(link.zone));
        FUZZ_CHECK(!zoneData || ZoneThere(link.zone));
    }
    // A zone is asked for only for a location the list has, once for each.
    FUZZ_CHECK(checks <= load.followed + load.unknownZones);
    FUZZ_CHECK(checks <= list.Count());

    const ZoneLinksLoad lf = ReadZoneLinksText(WithLfEnds(text), list, zoneData ? known : nullptr);
    FUZZ_CHECK(SameLinks(lf.links, load.links));
    FUZZ_CHECK(lf.skipped == load.skipped);

    book.SetLinks(load.links);
    const std::string saved = ZoneLinksText(book, 53049, 0x0123456789abcdefull);
    const ZoneLinksLoad back = ReadZoneLinksText(saved, list, zoneData ? known : nullptr);
    FUZZ_CHECK(SameLinks(back.links, load.links));
    FUZZ_CHECK(back.skipped == 0 && back.caseDiffers == 0);

    for (const unsigned char c : ZoneLinksNotice(load, "ZONEBOOK.TZ"))
        FUZZ_CHECK(c >= 0x20 || c == '\t');
    return 0;
}
