#pragma once
// The gazetteer's cities as they cross from the process that reads the library
// (geonames_child.h): built there a part at a time (CityPartBuilder), each part
// sent as bytes, and taken in here as they came, without a copy (CityTable).
// A part's bytes are checked whole before they are taken (bytes cut short or
// not made by the builder are refused), and every text is read within them: a
// text said to pass their end is read up to it.
//
// A part's bytes: a head (magic, the number of cities, the texts' size), then a
// row a city (where each of its texts lies among the texts and how long it is,
// its population and position), then the texts back to back. A program reads
// only the parts of a process of the same program: the rows are in its layout.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zones/gazetteer.h"

// One city's texts as the gazetteer shows them (the locale's) and in English,
// UTF-8, with the keys its names have in the catalogs: its GeoNames id and its
// state's admin code ("" where the library gave none).
struct CityTexts {
    std::string_view name, state, country;
    std::string_view englishName, englishState, englishCountry;
    std::string_view countryCode, zone;
    std::string_view id, adminCode;
};

// The GeoNames id that `digits` spells ("2867714"); 0 where it spells none.
std::uint32_t GeonamesIdOf(std::string_view digits);

// The size of a part's head.
inline constexpr std::size_t kCityPartHead = 24;
// The longest text a city may have: longer than any place's name; and the most
// bytes a city may be read from.
inline constexpr std::size_t kLongestCityText = 0xFFFF;
inline constexpr std::size_t kLongestCityBlock = 0xFFFF;

namespace city_part {
enum Text {
    kName,
    kState,
    kCountry,
    kEnglishName,
    kEnglishState,
    kEnglishCountry,
    kCode,
    kZone,
    kId,
    kAdminCode,
    kTexts
};
struct Row {
    std::uint32_t offset[kTexts]; // into the texts
    std::uint16_t length[kTexts];
    std::uint32_t population;
    std::uint32_t unused[2]; // no padding: the bytes are copied as they are
    double latitude, longitude;
};
} // namespace city_part

class CityPartBuilder {
  public:
    // Room for `cities` cities of about `textBytes` bytes of text in all, so
    // that adding them copies nothing.
    void Reserve(std::size_t cities, std::size_t textBytes);
    // Adds one city. `block` is the bytes its reader read it from: they are
    // kept as they are, and a text that lies inside them is kept as part of
    // them. A shown text that is the English one is kept once. False, and
    // nothing added, where a text is longer than kLongestCityText, the block
    // longer than kLongestCityBlock, or the texts would pass 4 GiB.
    bool Add(const CityTexts& texts, std::uint32_t population, double latitude, double longitude,
             std::string_view block = {});
    std::size_t size() const { return rows_.size(); }
    void Clear();

    // The part's bytes in their three pieces, to be written out without a
    // copy, and in one.
    struct Pieces {
        char head[kCityPartHead];
        std::string_view rows, texts;
    };
    Pieces BytePieces() const;
    std::string Bytes() const;

  private:
    std::vector<city_part::Row> rows_;
    std::string texts_;
};

class CityTable {
  public:
    // Takes in the part whose bytes are the first `size` of `bytes`, its cities
    // after those taken before: false, and nothing taken, where they are not one
    // whole part (a head, then as many bytes as it says).
    bool AddPart(std::unique_ptr<char[]> bytes, std::size_t size);
    bool AddPart(std::string_view bytes); // a copy of them

    std::size_t size() const { return size_; }
    // The city at `index` (below size()).
    GazetteerCity City(std::size_t index) const;
    // The texts of the city at `index`, views of the table's.
    CityTexts TextsOf(std::size_t index) const;
    // What the city at `index` is found by.
    struct Names {
        std::string_view name;        // the locale's where it has one
        std::string_view englishName; // "" where the library gave none
        std::uint32_t population;
        double latitude, longitude;
    };
    Names NamesOf(std::size_t index) const;
    // The parts taken in, each as the bytes AddPart took.
    std::size_t PartCount() const { return parts_.size(); }
    std::string_view PartBytes(std::size_t part) const;

  private:
    struct Part {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
        const char* rows;
        const char* texts;
        std::size_t textBytes;
        std::size_t first; // the index of its first city

        // The text at `offset` of `length` bytes, cut where it would pass the
        // texts' end.
        std::string_view Text(std::uint32_t offset, std::uint16_t length) const;
    };

    const Part& PartOf(std::size_t index, std::size_t& row) const;

    std::vector<Part> parts_;
    std::size_t size_ = 0;
};
