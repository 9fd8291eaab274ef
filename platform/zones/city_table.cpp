/*
 * Packs cities into one run of bytes and reads them back by index straight from such bytes. Add
 * lays each city's texts into one shared string and records where they lie in a fixed-size row,
 * and BytePieces puts a head before the two. AddPart checks the head against the size it was
 * given, keeps the buffer and numbers its cities on from those already held. The readers go
 * through PartOf to find the buffer and row of an index, then through Part::Text, which bounds
 * what a row claims.
 */
#include "platform/zones/city_table.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

using namespace city_part;

namespace {

// "HLXCITY" and the layout's version, then the number of cities and the texts'
// size.
constexpr char kMagic[8] = {'H', 'L', 'X', 'C', 'I', 'T', 'Y', '3'};
static_assert(kCityPartHead == sizeof kMagic + 2 * sizeof(std::uint64_t));
// Ten 4-byte offsets, ten 2-byte lengths, the population, two spare words and two doubles make 40
// + 20 + 4 + 8 + 16 = 88, so there is no padding. Rows cross as raw memory, so a change of this
// layout calls for a new version in the magic.
static_assert(std::is_trivially_copyable_v<Row> && sizeof(Row) == 88);

// Copying the bytes out avoids any demand on alignment or on the type stored there. The caller
// must know that sizeof(T) bytes lie at `at`.
template <typename T> T Read(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Whether the two are the same text: at once where they are the very same bytes.
bool Same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.data() == b.data() || a == b);
}

} // namespace

// Nine digits reach at most 999999999, which fits 32 bits, while ten could overflow. A sign, a
// space or any other non-digit makes the whole text 0.
std::uint32_t GeonamesIdOf(std::string_view digits) {
    std::uint32_t n = 0;
    if (digits.empty() || digits.size() > 9)
        return 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return n;
}

void CityPartBuilder::Reserve(std::size_t cities, std::size_t textBytes) {
    rows_.reserve(cities);
    texts_.reserve(textBytes);
}

bool CityPartBuilder::Add(const CityTexts& t, std::uint32_t population, double latitude,
                          double longitude, std::string_view block) {
    // A row holds lengths in 16 bits and offsets in 32, and these limits keep both from being cut.
    // Room is reckoned for the worst case, a full block and ten full texts, so the texts may hold
    // at most 4294967295 - 11 * 65535 = 4294246410 bytes beforehand. Nothing has been changed yet
    // when this refuses.
    const bool tooLong =
        block.size() > kLongestCityBlock ||
        std::max({t.name.size(), t.state.size(), t.country.size(), t.englishName.size(),
                  t.englishState.size(), t.englishCountry.size(), t.countryCode.size(),
                  t.zone.size(), t.id.size(), t.adminCode.size()}) > kLongestCityText;
    // A city takes at most its block and each of its texts once.
    if (tooLong || texts_.size() > std::numeric_limits<std::uint32_t>::max() - kLongestCityBlock -
                                       std::size_t{kTexts} * kLongestCityText)
        return false;
    // Taken before the block is appended, as this is where the block will begin among the texts.
    const std::size_t base = texts_.size();
    texts_.append(block);
    Row& row = rows_.emplace_back();
    const auto store = [&](Text which, std::string_view text) {
        row.length[which] = static_cast<std::uint16_t>(text.size());
        // How far into the block it begins: a text before the block wraps to a
        // distance larger than any block.
        const std::uintptr_t into = reinterpret_cast<std::uintptr_t>(text.data()) -
                                    reinterpret_cast<std::uintptr_t>(block.data());
        // With a block of 100 bytes, a text of 10 bytes that begins 40 into it is found at base +
        // 40, while one beginning at 95 would pass the end and is appended. The sizes are compared
        // first so that the subtraction cannot wrap.
        if (text.size() <= block.size() && into <= block.size() - text.size()) {
            row.offset[which] = static_cast<std::uint32_t>(base + into);
        } else {
            row.offset[which] = static_cast<std::uint32_t>(texts_.size());
            texts_.append(text);
        }
    };
    // The English texts first: a shown text that is the English one is kept once.
    const auto shown = [&](Text which, std::string_view text, Text english,
                           std::string_view englishText) {
        // Reads the English text's place from the row, so that text must have been stored already.
        // When both names are "Berlin", the two entries point at the same six bytes.
        if (Same(text, englishText)) {
            row.offset[which] = row.offset[english];
            row.length[which] = row.length[english];
        } else {
            store(which, text);
        }
    };
    store(kEnglishName, t.englishName);
    store(kEnglishState, t.englishState);
    store(kEnglishCountry, t.englishCountry);
    store(kCode, t.countryCode);
    store(kZone, t.zone);
    store(kId, t.id);
    store(kAdminCode, t.adminCode);
    shown(kName, t.name, kEnglishName, t.englishName);
    shown(kState, t.state, kEnglishState, t.englishState);
    shown(kCountry, t.country, kEnglishCountry, t.englishCountry);
    row.population = population;
    row.latitude = latitude;
    row.longitude = longitude;
    return true;
}

void CityPartBuilder::Clear() {
    rows_.clear();
    texts_.clear();
}

// The rows and texts are views of the builder's own storage: write them out before the next Add,
// Clear or Reserve, and before the builder goes.
CityPartBuilder::Pieces CityPartBuilder::BytePieces() const {
    Pieces pieces{};
    // AddPart reads the two counts in this order, in the machine's own byte order.
    const std::uint64_t counts[2] = {rows_.size(), texts_.size()};
    std::memcpy(pieces.head, kMagic, sizeof kMagic);
    std::memcpy(pieces.head + sizeof kMagic, counts, sizeof counts);
    pieces.rows =
        std::string_view(reinterpret_cast<const char*>(rows_.data()), rows_.size() * sizeof(Row));
    pieces.texts = texts_;
    return pieces;
}

std::string CityPartBuilder::Bytes() const {
    const Pieces pieces = BytePieces();
    std::string bytes(pieces.head, sizeof pieces.head);
    bytes.append(pieces.rows);
    bytes.append(pieces.texts);
    return bytes;
}

bool CityTable::AddPart(std::unique_ptr<char[]> bytes, std::size_t size) {
    if (size < kCityPartHead || std::memcmp(bytes.get(), kMagic, sizeof kMagic) != 0)
        return false;
    const auto cities = Read<std::uint64_t>(bytes.get() + sizeof kMagic);
    const auto textBytes = Read<std::uint64_t>(bytes.get() + sizeof kMagic + 8);
    const std::size_t room = size - kCityPartHead;
    // Dividing keeps a huge number of cities from overflowing a product, and once it passes, the
    // subtraction cannot wrap. For 124 bytes the room is 100: one city must come with exactly 12
    // bytes of text, and two cities are refused.
    if (cities > room / sizeof(Row) || textBytes != room - cities * sizeof(Row))
        return false;
    // An empty part is accepted but not kept, so PartCount leaves it out. Each part held thus has
    // a city, and their first indexes strictly rise, as the search in PartOf needs.
    if (cities == 0)
        return true;
    // These pointers stay good when the buffer's ownership moves into the part, and when the
    // vector of parts grows, since the heap block itself stays where it is.
    const char* rows = bytes.get() + kCityPartHead;
    parts_.push_back({std::move(bytes), size, rows, rows + cities * sizeof(Row), textBytes, size_});
    size_ += cities;
    return true;
}

bool CityTable::AddPart(std::string_view bytes) {
    auto copy = std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(bytes.size(), 1));
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return AddPart(std::move(copy), bytes.size());
}

std::string_view CityTable::PartBytes(std::size_t part) const {
    return std::string_view(parts_[part].bytes.get(), parts_[part].size);
}

// Needs an index below size(), and so at least one part. Sets `row` to the city's place within the
// part returned.
const CityTable::Part& CityTable::PartOf(std::size_t index, std::size_t& row) const {
    // Most often the last: its cities are the ones just taken in.
    const Part* part = &parts_.back();
    // Finds the first part that begins after the index and steps back one. With parts beginning at
    // 0, 100 and 250, index 120 finds the one at 250, steps back to 100 and gives row 20. The
    // first part begins at 0, so there is one to step back to.
    if (index < part->first)
        part = &*(std::upper_bound(parts_.begin(), parts_.end(), index,
                                   [](std::size_t i, const Part& p) { return i < p.first; }) -
                  1);
    row = index - part->first;
    return *part;
}

// AddPart does not look into the rows, so their offsets and lengths are bounded here. With 50
// bytes of texts, offset 45 and length 10 give 5 bytes, and offset 60 gives an empty text.
std::string_view CityTable::Part::Text(std::uint32_t offset, std::uint16_t length) const {
    const std::size_t at = std::min<std::size_t>(offset, textBytes);
    return std::string_view(texts + at, std::min<std::size_t>(length, textBytes - at));
}

CityTexts CityTable::TextsOf(std::size_t index) const {
    std::size_t at = 0;
    const Part& part = PartOf(index, at);
    const Row row = Read<Row>(part.rows + at * sizeof(Row));
    const auto text = [&](city_part::Text which) {
        return part.Text(row.offset[which], row.length[which]);
    };
    CityTexts t;
    t.name = text(kName);
    t.state = text(kState);
    t.country = text(kCountry);
    t.englishName = text(kEnglishName);
    t.englishState = text(kEnglishState);
    t.englishCountry = text(kEnglishCountry);
    t.countryCode = text(kCode);
    t.zone = text(kZone);
    t.id = text(kId);
    t.adminCode = text(kAdminCode);
    return t;
}

CityTable::Names CityTable::NamesOf(std::size_t index) const {
    std::size_t at = 0;
    const Part& part = PartOf(index, at);
    const char* row = part.rows + at * sizeof(Row);
    const auto text = [&](city_part::Text which) {
        // Picks single fields out of the row rather than copying all 88 bytes. The 4 and 2 are the
        // sizes of one offset and one length: kEnglishName, which is 3, has its offset at byte 12
        // and its length at 40 + 6 = 46.
        return part.Text(Read<std::uint32_t>(row + offsetof(Row, offset) + which * 4),
                         Read<std::uint16_t>(row + offsetof(Row, length) + which * 2));
    };
    return {text(kName), text(kEnglishName), Read<std::uint32_t>(row + offsetof(Row, population)),
            Read<double>(row + offsetof(Row, latitude)),
            Read<double>(row + offsetof(Row, longitude))};
}

// Copies each text into a string of its own, so the city may outlive the table, unlike the views
// of TextsOf and NamesOf.
GazetteerCity CityTable::City(std::size_t index) const {
    std::size_t at = 0;
    const Part& part = PartOf(index, at);
    const Row row = Read<Row>(part.rows + at * sizeof(Row));
    const auto text = [&](city_part::Text which) {
        return std::string(part.Text(row.offset[which], row.length[which]));
    };
    GazetteerCity c;
    c.id = GeonamesIdOf(part.Text(row.offset[kId], row.length[kId]));
    c.name = text(kName);
    c.state = text(kState);
    c.country = text(kCountry);
    c.englishName = text(kEnglishName);
    c.englishState = text(kEnglishState);
    c.englishCountry = text(kEnglishCountry);
    c.countryCode = text(kCode);
    c.zone = text(kZone);
    c.latitude = row.latitude;
    c.longitude = row.longitude;
    c.population = row.population;
    return c;
}
