/*
 * Finds where the built-in rows lie and turns a first start's list into something that can be
 * carried as text. MakeFirstStartList fills a book with the built-in rows, lets them learn their
 * places and adds the principal places. MakeFirstStartPlaces reduces that list to what goes beyond
 * the shipped rows, FirstStartPlacesText and ParseFirstStartPlaces carry it as lines, and
 * AddFirstStartPlaces puts it into another book. Facts a row learns must never displace the zone
 * it follows, so the code that sets them copies the book's zone and later columns across first.
 */
#include "locations/first_start_places.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include "locations/builtin_locations.h"
#include "locations/builtin_places.h"
#include "locations/builtin_rows.h"
#include "locations/city_location.h"
#include "locations/place_naming.h"
#include "locations/principal_places.h"
#include "locations/zone_links_file.h"
#include "locations/zone_mapping.h"
#include "locations/zone_update.h"
#include "platform/core/cp1252.h"
#include "platform/core/search_fold.h"
#include "platform/zones/earth_position.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/local_zone_place.h"
#include "platform/zones/system_zones.h"
#include "platform/zones/zone_clock.h"
#include "platform/zones/zone_files.h"

namespace {

// No zone is this far from UTC: an offset beyond it is no offset.
constexpr int kMostOffsetSeconds = 26 * 3600;

// Folded, with only its letters and digits: "St. John's" and "St Johns" agree.
std::string Folded(std::string_view utf8) {
    std::string folded, plain;
    SearchFoldUtf8(utf8, folded);
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters and are kept whole. The casts
    // matter where char is signed: isalnum is undefined for a negative value other than EOF.
    for (const char c : folded)
        if (static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c)))
            plain += c;
    return plain;
}

// Whether the row's region names the gazetteer's state or country: the whole of
// it, or its first words ("Newfoundland" for Newfoundland and Labrador).
bool RegionNames(const std::string& row, const std::string& gazetteer) {
    // An empty region would be a prefix of every text and so match every town; it names nothing
    // instead.
    return !row.empty() && gazetteer.rfind(row, 0) == 0;
}

// The row of that name and region, or nullptr.
const BuiltinRow* RowOf(const TLocation& l) {
    // The first row of the name decides: the same name with another region is the user's own
    // location, not a built-in row, and gets nullptr.
    for (const BuiltinRow& row : kBuiltinRows)
        if (std::strcmp(row.name, l.Name) == 0)
            return std::strcmp(row.region, l.Region) == 0 ? &row : nullptr;
    return nullptr;
}

// A null zone and an id the source does not list both give nullptr, so the caller needs one test
// for the two.
const ZoneEntry* EntryOf(const ZoneSource& zones, const char* zone) {
    if (!zone)
        return nullptr;
    for (const ZoneEntry& e : zones.Zones())
        if (e.id == zone)
            return &e;
    return nullptr;
}

} // namespace

// Tries the strictest evidence first and returns at the first that holds: state or country, then
// the zone's city, then the table of places. A row without a comma skips the first step, and a row
// without a zone entry can gain a place by that step only.
PlaceFacts BuiltinRowPlace(const TLocation& l, const ZoneSource& zones) {
    if (!RowOf(l))
        return {};
    const auto placeOf = [](const GazetteerCity& c) {
        PlaceFacts f = PlaceFactsOf(c);
        f.zone.clear(); // what the row follows is the book's
        return f;
    };
    const std::string name = Cp1252ToUtf8(l.Name);
    // Without a comma find gives npos, and substr then takes the whole name as the town.
    const std::size_t comma = name.find(',');
    const std::string town = name.substr(0, comma);
    std::string region = Cp1252ToUtf8(l.Region);
    while (!region.empty() && region.back() == ' ')
        region.pop_back();
    const std::string foldedRegion = Folded(region);
    const char* zone = BuiltinZoneFor(l.Name);
    const ZoneEntry* entry = EntryOf(zones, zone);
    const ResultOf<std::vector<GazetteerCity>> named = FindCitiesNamed(town);
    // The one town of the name in the row's state or country, which its region
    // names or the name's part after the comma abbreviates ("Ottawa, ON",
    // "Washington, D.C.").
    const std::string tail = comma == std::string::npos ? "" : Folded(name.substr(comma + 1));
    const GazetteerCity* only = nullptr;
    int matches = 0;
    if (comma != std::string::npos)
        for (const GazetteerCity& c : named.value()) {
            // May be null, hence the test before it is folded. Both sides are folded, so "D.C."
            // and "DC" agree.
            const char* abbreviation = StateAbbreviation(c.countryCode, c.englishState);
            if (RegionNames(foldedRegion, Folded(c.englishState)) ||
                RegionNames(foldedRegion, Folded(c.englishCountry)) ||
                (abbreviation && !tail.empty() && tail == Folded(abbreviation))) {
                only = &c;
                ++matches;
            }
        }
    // Two or more matches leave the town in doubt, so none of them is taken and the zone must
    // decide. `only` then holds just the last match and must not be used.
    if (matches == 1)
        return placeOf(*only);
    if (!entry)
        return {};
    PlaceFacts facts;
    // Named after its zone's city: the gazetteer's town there, else the zone's point.
    if (Folded(town) == Folded(ZoneCityName(entry->id))) {
        // The name alone is not enough here: the town must also lie in a country of the zone and
        // within kSamePlaceKm of the zone's point. The first such town is taken.
        for (const GazetteerCity& c : named.value())
            if (entry->country.find(c.countryCode) != std::string::npos &&
                DistanceKm({c.latitude, c.longitude}, {entry->latitude, entry->longitude}) <=
                    kSamePlaceKm)
                return placeOf(c);
        facts.located = true;
        facts.latitude = entry->latitude;
        facts.longitude = entry->longitude;
    } else if (!BuiltinPlaceOf(l.Name, &facts.latitude, &facts.longitude)) {
        return {};
    }
    facts.located = true;
    // The entry's text may name several countries, which is why the loop above searches it; a
    // place gets one, the first two letters.
    facts.country = entry->country.substr(0, 2);
    return facts;
}

// Rows that have a place are passed over, so running this again leaves what they know alone.
int LearnBuiltinRowPlaces(LocationBook& book) {
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    if (!zones)
        return 0;
    int learned = 0;
    for (int i = 0; i < book.Count(); ++i) {
        const TLocation& l = *book.At(i);
        if (book.FactsAt(i).HasPlace())
            continue;
        PlaceFacts place = BuiltinRowPlace(l, *zones);
        if (!place.HasPlace())
            continue;
        // SetFacts replaces the facts as a whole and BuiltinRowPlace gives no zone; without this
        // copy the row would stop following its zone.
        place.zone = book.FactsAt(i).zone; // what it follows stays
        place.laterColumns = book.FactsAt(i).laterColumns;
        book.SetFacts(i, std::move(place));
        ++learned;
    }
    return learned;
}

FirstStartList MakeFirstStartList() {
    FirstStartList made;
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    if (!zones)
        return made;
    LocationBook book(MakeBuiltinLocations());
    book.SetPlaces(ShippedRowLines(*book.List()));
    // The rows learn their places before the index is made from the book, so the index starts from
    // rows that already know where they are.
    made.rowsPlaced = LearnBuiltinRowPlaces(book);
    PlaceIndex index(book);
    const std::string directory = ZoneDataDirectory();
    // Whether each zone has a usable file, asked once per zone however many places share it; a
    // failed check is remembered too.
    std::map<std::string, bool> known;
    for (const PrincipalPlace& p : PrincipalPlaces(*zones)) {
        auto zone = known.find(p.facts.zone);
        if (zone == known.end())
            zone = known.emplace(p.facts.zone, !CheckedZoneFile(directory, p.facts.zone).empty())
                       .first;
        if (!zone->second)
            continue; // a zone the zone data lacks: nothing to show its time by
        // The rule is the saving close's; meanwhile the place shows its zone's time.
        const CityAdd add = AddPlace(book, index, p.names, p.facts, ZoneRule{});
        if (add.result == CityAddResult::Added) {
            ++made.principal;
            // Kept as a pointer because later adds could shift an index. MakeFirstStartPlaces
            // recognises the principal places by these addresses.
            made.unset.push_back(book.At(add.index));
        }
    }
    // Taken while the book still holds the list; Release then gives the list to the caller.
    made.places = book.Places();
    made.list = book.Release();
    return made;
}

std::vector<FirstStartPlace> MakeFirstStartPlaces(std::int64_t utc) {
    std::vector<FirstStartPlace> places;
    FirstStartList made = MakeFirstStartList();
    if (!made.list)
        return places;
    // Built before the list changes hands. Moving the unique_ptr moves no record, so the addresses
    // still match those the new book gives.
    const std::unordered_set<const TLocation*> principal(made.unset.begin(), made.unset.end());
    LocationBook book(std::move(made.list));
    book.SetPlaces(made.places);
    std::map<std::string, int> offsets; // each zone's, read once
    for (int i = 0; i < book.Count(); ++i) {
        const TLocation& l = *book.At(i);
        const PlaceFacts& facts = book.FactsAt(i);
        FirstStartPlace p{{l.Name, l.Region, facts}};
        if (principal.count(&l) != 0) {
            p.added = true;
            p.code = l.Code;
            auto found = offsets.find(facts.zone);
            if (found == offsets.end()) {
                int offset = 0;
                // A zone whose offset cannot be read counts as 0, and that too is remembered, so
                // it is not tried again for the next place.
                found =
                    offsets.emplace(facts.zone, ZoneOffsetAt(facts.zone, utc, &offset) ? offset : 0)
                        .first;
            }
            p.offsetSeconds = found->second;
        } else if (!facts.HasPlace()) {
            continue; // a row as shipped: the window has it so already
        }
        places.push_back(std::move(p));
    }
    return places;
}

std::string FirstStartPlacesText(const std::vector<FirstStartPlace>& places) {
    std::string text;
    for (const FirstStartPlace& p : places) {
        // An added place starts "44", tab, "3600", tab; a learned row starts with two tabs. The
        // empty code is what tells the parser the two apart, so an added place without a code
        // would not survive the trip.
        if (p.added)
            text += p.code + '\t' + std::to_string(p.offsetSeconds);
        else
            text += '\t';
        text += '\t';
        text += PlaceLineText(p.line);
        text += '\n';
    }
    return text;
}

std::vector<FirstStartPlace> ParseFirstStartPlaces(std::string_view text) {
    std::vector<FirstStartPlace> places;
    while (!text.empty()) {
        // For a last line without a newline find gives npos, which min cuts to the text's size;
        // the removal below is capped likewise, so the loop ends on an empty text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t first = line.find('\t');
        // Passing npos on keeps first + 1 from wrapping to 0 and searching the line from its
        // start.
        const std::size_t second =
            first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos)
            continue;
        // Only the first two tabs split the line; tabs after them belong to the place line.
        std::optional<PlaceLine> parsed = ParsePlaceLine(line.substr(second + 1));
        if (!parsed)
            continue;
        FirstStartPlace p{std::move(*parsed)};
        const std::string_view code = line.substr(0, first);
        const std::string_view offset = line.substr(first + 1, second - first - 1);
        p.added = !code.empty();
        if (!p.added) {
            // A row carries no offset, so a line with an offset but no code is dropped.
            if (offset.empty())
                places.push_back(std::move(p));
            continue;
        }
        // A place to add follows a zone and has a code the record holds.
        const auto [at, error] =
            std::from_chars(offset.data(), offset.data() + offset.size(), p.offsetSeconds);
        // The number must fill its whole field ("3600x" and an empty field fail) and lie within
        // 93600 seconds either way. The code must be shorter than its area, which leaves room for
        // the closing NUL, and hold no control characters.
        const bool wellFormed =
            error == std::errc{} && at == offset.data() + offset.size() &&
            std::abs(p.offsetSeconds) <= kMostOffsetSeconds && code.size() < kLocationCodeSize &&
            std::all_of(code.begin(), code.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x20; }) &&
            !p.line.facts.zone.empty();
        if (!wellFormed)
            continue;
        p.code = code;
        places.push_back(std::move(p));
    }
    return places;
}

FirstStartAdded AddFirstStartPlaces(LocationBook& book,
                                    const std::vector<FirstStartPlace>& places) {
    FirstStartAdded result;
    const TLocationCollection* list = book.List();
    if (!list)
        return result;
    for (const FirstStartPlace& p : places) {
        int at = 0;
        // Sets `at` when the name is found. The same index serves the list and the book's facts,
        // and it is used only after `named` has been tested.
        const bool named = list->Search(p.line.name.c_str(), at);
        if (!p.added) {
            // A row learns its place; what it follows, and what a links file
            // said of it, stay the book's.
            if (!named || p.line.region != list->At(at)->Region || book.FactsAt(at).HasPlace())
                continue;
            PlaceFacts facts = p.line.facts;
            facts.zone = book.FactsAt(at).zone;
            facts.laterColumns = book.FactsAt(at).laterColumns;
            if (book.SetFacts(at, std::move(facts)))
                ++result.placed;
            continue;
        }
        // Goes on rather than stopping when the list is full, since later lines may still give
        // rows their places.
        if (named || list->Count() >= MaxCollectionSize)
            continue;
        const PlaceFacts& f = p.line.facts;
        // Stay 0 for a place without coordinates.
        double posX = 0, posY = 0;
        if (f.located)
            MapPosition(f.latitude, f.longitude, &posX, &posY);
        // Dividing by 3600.0 keeps part hours: 19800 seconds become 5.5. The zeros after the
        // position are the six rule words and the shift, so the record has no rule of its own yet.
        auto record = std::make_unique<TLocation>(p.line.name.c_str(), p.offsetSeconds / 3600.0, 0,
                                                  0, posX, posY, 0, 0, 0, 0, 0, 0, 0,
                                                  p.line.region.c_str(), p.code.c_str());
        // A negative index means the book did not take the record, which is then not counted.
        if (book.Add(std::move(record), f) >= 0)
            ++result.added;
    }
    return result;
}
