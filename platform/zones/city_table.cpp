#include "platform/zones/city_table.h"

#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// "HLXCITY" and the layout's version, then the row count and the texts' size.
constexpr char kMagic[8] = {'H', 'L', 'X', 'C', 'I', 'T', 'Y', '1'};
constexpr std::size_t kHeader = sizeof kMagic + 2 * sizeof(std::uint64_t);

} // namespace

void CityTable::Reserve(std::size_t cities, std::size_t textBytes) {
    rows_.reserve(cities);
    texts_.reserve(textBytes);
}

bool CityTable::Add(const CityTexts& t, std::uint32_t population, double latitude,
                    double longitude) {
    const std::string_view texts[kTexts] = {t.name,        t.state,        t.country,
                                            t.englishName, t.englishState, t.englishCountry,
                                            t.countryCode, t.zone};
    std::size_t needed = 1;
    for (std::string_view text : texts)
        needed += text.size() + 1;
    if (needed > std::numeric_limits<std::uint32_t>::max() - texts_.size())
        return false;
    if (texts_.empty())
        texts_.push_back('\0'); // every empty text
    Row row{};
    // The English texts first: a shown text that is the English one is kept once.
    for (Text which : {kEnglishName, kEnglishState, kEnglishCountry, kCode, kZone})
        row.text[which] = Store(which, texts[which]);
    const auto shown = [&](Text which, Text english) {
        row.text[which] =
            texts[which] == texts[english] ? row.text[english] : Store(which, texts[which]);
    };
    shown(kName, kEnglishName);
    shown(kState, kEnglishState);
    shown(kCountry, kEnglishCountry);
    row.population = population;
    row.latitude = latitude;
    row.longitude = longitude;
    rows_.push_back(row);
    return true;
}

std::uint32_t CityTable::Store(Text which, std::string_view text) {
    if (text.empty())
        return 0;
    if (text == std::string_view(texts_.data() + last_[which], lastLength_[which]))
        return last_[which];
    const auto at = static_cast<std::uint32_t>(texts_.size());
    texts_.append(text);
    texts_.push_back('\0');
    last_[which] = at;
    lastLength_[which] = static_cast<std::uint32_t>(text.size());
    return at;
}

bool CityTable::Append(CityTable part) {
    if (rows_.empty()) {
        *this = std::move(part);
        return true;
    }
    if (part.texts_.size() > std::numeric_limits<std::uint32_t>::max() - texts_.size())
        return false;
    const auto base = static_cast<std::uint32_t>(texts_.size());
    texts_.append(part.texts_);
    for (Row& row : part.rows_) {
        for (std::uint32_t& offset : row.text)
            offset += base;
        rows_.push_back(row);
    }
    // The fields' last texts are the part's.
    for (int which = 0; which < kTexts; ++which) {
        last_[which] = part.last_[which] + base;
        lastLength_[which] = part.lastLength_[which];
    }
    return true;
}

void CityTable::Clear() {
    *this = CityTable();
}

std::string_view CityTable::TextAt(std::size_t index, Text which) const {
    return texts_.data() + rows_[index].text[which];
}

std::string_view CityTable::Name(std::size_t index) const {
    return TextAt(index, kName);
}

std::string_view CityTable::EnglishName(std::size_t index) const {
    return TextAt(index, kEnglishName);
}

GazetteerCity CityTable::City(std::size_t index) const {
    GazetteerCity c;
    c.name = TextAt(index, kName);
    c.state = TextAt(index, kState);
    c.country = TextAt(index, kCountry);
    c.englishName = TextAt(index, kEnglishName);
    c.englishState = TextAt(index, kEnglishState);
    c.englishCountry = TextAt(index, kEnglishCountry);
    c.countryCode = TextAt(index, kCode);
    c.zone = TextAt(index, kZone);
    const Row& row = rows_[index];
    c.latitude = row.latitude;
    c.longitude = row.longitude;
    c.population = row.population;
    return c;
}

CityTable::BytePieces CityTable::Pieces() const {
    static_assert(std::is_trivially_copyable_v<Row> && sizeof(Row) == 56);
    static_assert(sizeof(BytePieces::head) == kHeader);
    BytePieces pieces{};
    const std::uint64_t counts[2] = {rows_.size(), texts_.size()};
    std::memcpy(pieces.head, kMagic, sizeof kMagic);
    std::memcpy(pieces.head + sizeof kMagic, counts, sizeof counts);
    pieces.rows =
        std::string_view(reinterpret_cast<const char*>(rows_.data()), rows_.size() * sizeof(Row));
    pieces.texts = texts_;
    return pieces;
}

std::string CityTable::Bytes() const {
    const BytePieces pieces = Pieces();
    std::string bytes(pieces.head, sizeof pieces.head);
    bytes.append(pieces.rows);
    bytes.append(pieces.texts);
    return bytes;
}

std::optional<CityTable> CityTable::FromBytes(std::string_view bytes) {
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    std::uint64_t counts[2];
    std::memcpy(counts, bytes.data() + sizeof kMagic, sizeof counts);
    const std::size_t room = bytes.size() - kHeader;
    if (counts[0] > room / sizeof(Row) || counts[1] != room - counts[0] * sizeof(Row))
        return std::nullopt;
    const std::size_t rows = counts[0];
    CityTable table;
    table.texts_.assign(bytes.substr(kHeader + rows * sizeof(Row)));
    // Every text ends at a NUL inside the block: its last byte is one.
    if (rows > 0 && (table.texts_.empty() || table.texts_.back() != '\0'))
        return std::nullopt;
    table.rows_.resize(rows);
    if (rows > 0)
        std::memcpy(table.rows_.data(), bytes.data() + kHeader, rows * sizeof(Row));
    for (const Row& row : table.rows_)
        for (std::uint32_t offset : row.text)
            if (offset >= table.texts_.size())
                return std::nullopt;
    return table;
}
