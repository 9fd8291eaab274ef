#pragma once
// The gazetteer's cities as one table: every city's texts back to back in one
// block, each ended by its NUL, and its numbers in a row beside them. It is what
// the reading of the library hands to the gazetteer, and it crosses from the
// process that reads the library as bytes: the bytes are checked whole when read
// back, so that a table cut short or not made by Bytes() is refused, never read
// past.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zones/gazetteer.h"

// One city's texts as the gazetteer shows them (the locale's) and in English,
// UTF-8.
struct CityTexts {
    std::string_view name, state, country;
    std::string_view englishName, englishState, englishCountry;
    std::string_view countryCode, zone;
};

class CityTable {
  public:
    // Room for `cities` cities of about `textBytes` bytes of text in all, so
    // that adding them copies nothing.
    void Reserve(std::size_t cities, std::size_t textBytes);
    // Adds one city; a text holding a NUL is read back up to it. A text that is
    // the one before it in its field (a country's cities come together) or the
    // English one is kept once. False, and nothing added, where the table's texts
    // would pass 4 GiB.
    bool Add(const CityTexts& texts, std::uint32_t population, double latitude, double longitude);
    // Adds the cities of `part` after these; false, and nothing added, where the
    // texts would pass 4 GiB.
    bool Append(CityTable part);
    void Clear();

    std::size_t size() const { return rows_.size(); }
    // The city at `index` (below size()).
    GazetteerCity City(std::size_t index) const;
    std::string_view Name(std::size_t index) const;        // the locale's where it has one
    std::string_view EnglishName(std::size_t index) const; // "" where the library gave none
    std::uint32_t Population(std::size_t index) const { return rows_[index].population; }

    // The table as bytes for a process of the same program, and back: nothing
    // where the bytes are not one whole table.
    std::string Bytes() const;
    static std::optional<CityTable> FromBytes(std::string_view bytes);
    // Bytes() in its three pieces, to be written out without a copy: the head,
    // then the rows and the texts as they lie in the table.
    struct BytePieces {
        char head[24];
        std::string_view rows, texts;
    };
    BytePieces Pieces() const;

  private:
    enum Text {
        kName,
        kState,
        kCountry,
        kEnglishName,
        kEnglishState,
        kEnglishCountry,
        kCode,
        kZone,
        kTexts
    };
    struct Row {
        std::uint32_t text[kTexts]; // offsets into texts_
        std::uint32_t population;
        std::uint32_t unused; // no padding: the bytes are copied as they are
        double latitude, longitude;
    };

    std::uint32_t Store(Text which, std::string_view text);
    std::string_view TextAt(std::size_t index, Text which) const;

    std::vector<Row> rows_;
    std::string texts_;
    // Each field's last text stored, where it lies in texts_ and its length.
    std::uint32_t last_[kTexts] = {}, lastLength_[kTexts] = {};
};
