#pragma once
// One city of libgeonames' list read from the bytes of its record, the library's
// own layout: a GVariant tuple of type (sssssssudd) in serialised form. Seven
// NUL-ended texts back to back, the population (a 32-bit unsigned) at the next
// 4-byte boundary, latitude and longitude (doubles) at the next 8-byte boundary,
// and then the end offsets of the seven texts, the first text's last, each as
// wide as the record's size needs (1 byte up to 255 bytes, 2 up to 65535, ...).
// Numbers are in the machine's byte order.
//
// The reader takes exactly one record's bytes (GLib gives each record's bounds)
// and touches nothing outside them. A record that is not laid out so, to the
// byte, is refused whole: offsets out of order or beyond the texts, a text
// without its NUL or with one inside, a text that is not UTF-8, bytes left over
// between the numbers and the offsets, a record too short for its offsets.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The library's type string of a city.
inline constexpr const char* kGeonamesRecordType = "(sssssssudd)";

// The fields of one record. The texts lie inside the record's bytes, each
// followed by its NUL there, so `data()` of each is a C string as long as those
// bytes live.
struct GeonamesRecord {
    std::string_view id;          // GeoNames id, "2867714": the key of the catalogs' city names
    std::string_view name;        // English: "Munich"
    std::string_view adminCode;   // "02": with the country code, the key of the state's names
    std::string_view state;       // English, "" where there is none: "Bavaria"
    std::string_view countryCode; // ISO 3166 alpha-2: "DE"
    std::string_view country;     // English: "Germany"
    std::string_view zone;        // "Europe/Berlin"
    std::uint32_t population = 0;
    double latitude = 0, longitude = 0; // degrees, north and east positive
};

// The record in `bytes`, or nothing when they are not one.
std::optional<GeonamesRecord> ReadGeonamesRecord(std::span<const unsigned char> bytes);
