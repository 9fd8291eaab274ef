#pragma once
// The world's capitals, a table of our own: libgeonames' records say nothing of
// what a place is (no feature code marks a capital), and neither do the zone
// tables or iso3166.tab.

#include <span>
#include <string_view>

struct CapitalCity {
    const char* country; // ISO 3166 alpha-2
    const char* name;    // as the gazetteer spells it, UTF-8: "Brasília"
};

// Every capital, by country code.
std::span<const CapitalCity> CapitalCities();

// The capital of `country`, nullptr for a country the table lacks.
const char* CapitalOf(std::string_view country);
