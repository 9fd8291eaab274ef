// The reader of libgeonames' records (geonames_record.h) on records laid out
// here after GLib's rules for a serialised (sssssssudd): every field of a well
// laid record, and each kind of damage refused whole. The records of real
// libraries are compared with the library itself in geonames_records_test.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/zones/geonames_record.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Fields {
    std::array<std::string, 7> texts = {"2867714", "Munich",  "02",           "Bavaria",
                                        "DE",      "Germany", "Europe/Berlin"};
    std::uint32_t population = 1260391;
    double latitude = 48.13743, longitude = 11.57549;
};

template <typename T> void Append(Bytes& out, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

void PadTo(Bytes& out, std::size_t alignment) {
    while (out.size() % alignment)
        out.push_back(0);
}

// The record GLib would make of `f`; `extra` zero bytes before the offsets, and
// offsets `width` bytes wide where it is given.
Bytes Serialised(const Fields& f, std::size_t extra = 0, std::size_t width = 0) {
    Bytes out;
    std::vector<std::size_t> ends;
    for (const std::string& t : f.texts) {
        out.insert(out.end(), t.begin(), t.end());
        out.push_back(0);
        ends.push_back(out.size());
    }
    PadTo(out, 4);
    Append(out, f.population);
    PadTo(out, 8);
    Append(out, f.latitude);
    Append(out, f.longitude);
    out.insert(out.end(), extra, 0);
    if (width == 0)
        for (width = 1; out.size() + 7 * width > (std::size_t{1} << (8 * width)) - 1;)
            width *= 2;
    for (std::size_t i = 7; i-- > 0;)
        for (std::size_t b = 0; b < width; ++b)
            out.push_back(static_cast<unsigned char>(ends[i] >> (8 * b)));
    return out;
}

std::optional<GeonamesRecord> Read(const Bytes& bytes) {
    return ReadGeonamesRecord(std::span<const unsigned char>(bytes.data(), bytes.size()));
}

void ExpectFields(const std::optional<GeonamesRecord>& r, const Fields& f) {
    ASSERT_TRUE(r.has_value());
    const std::array<std::string_view, 7> texts = {
        r->id, r->name, r->adminCode, r->state, r->countryCode, r->country, r->zone};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], f.texts[i]) << "text " << i;
        EXPECT_EQ(texts[i].data()[texts[i].size()], '\0') << "text " << i << " has no NUL after it";
    }
    EXPECT_EQ(r->population, f.population);
    EXPECT_EQ(r->latitude, f.latitude);
    EXPECT_EQ(r->longitude, f.longitude);
}

TEST(GeonamesRecord, ReadsEveryFieldOfAShortAndALongRecord) {
    const Fields munich;
    ExpectFields(Read(Serialised(munich)), munich);

    // Past 255 bytes the offsets are two bytes wide.
    Fields longer;
    longer.texts[3] = std::string(300, 'x');
    const Bytes wide = Serialised(longer);
    ASSERT_GT(wide.size(), 255u);
    ExpectFields(Read(wide), longer);

    // Empty texts, other scripts and U+FFFD as a character of its own.
    Fields other;
    other.texts = {"1", "S\u00e3o Paulo", "", "", "BR", "\u6771\u4eac \ufffd", "America/Sao_Paulo"};
    other.population = 0;
    other.latitude = -23.5475;
    ExpectFields(Read(Serialised(other)), other);
}

TEST(GeonamesRecord, EveryCutOfARecordIsRefused) {
    const Bytes whole = Serialised(Fields{});
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(ReadGeonamesRecord(std::span<const unsigned char>(whole.data(), size)))
            << size << " of " << whole.size() << " bytes";
}

struct Damage {
    const char* what;
    std::function<Bytes()> bytes;
};

// The record with the offset of text `i` (0: the id) set to `end`.
Bytes WithOffset(std::size_t i, unsigned char end) {
    Bytes b = Serialised(Fields{});
    b[b.size() - 1 - i] = end;
    return b;
}

Bytes WithText(std::size_t i, const std::string& text) {
    Fields f;
    f.texts[i] = text;
    return Serialised(f);
}

class GeonamesRecordDamage : public testing::TestWithParam<Damage> {};

TEST_P(GeonamesRecordDamage, IsRefusedWhole) {
    const Bytes bytes = GetParam().bytes();
    EXPECT_FALSE(Read(bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Damages, GeonamesRecordDamage,
    testing::Values(
        Damage{"offsets_out_of_order", [] { return WithOffset(1, 3); }}, // the name ends in the id
        Damage{"offset_of_zero", [] { return WithOffset(0, 0); }},
        Damage{"offset_past_the_texts", [] { return WithOffset(6, 70); }},
        Damage{"offset_into_the_offsets", [] { return WithOffset(6, 80); }},
        Damage{"text_without_its_nul",
               [] {
                   Bytes b = Serialised(Fields{});
                   b[7] = 'x'; // the id's NUL
                   return b;
               }},
        Damage{"nul_inside_a_text", [] { return WithText(1, std::string("Mun\0ch", 6)); }},
        Damage{"byte_that_is_no_utf8",
               [] {
                   return WithText(3, "Bav\xff"
                                      "ria");
               }},
        Damage{"cut_character", [] { return WithText(5, "Germ\xc3"); }},
        Damage{"overlong_form", [] { return WithText(1, "\xc0\xafunich"); }},
        Damage{"surrogate", [] { return WithText(1, "\xed\xa0\x80"); }},
        Damage{"bytes_before_the_offsets", [] { return Serialised(Fields{}, 8); }},
        Damage{"offsets_wider_than_the_size_needs", [] { return Serialised(Fields{}, 0, 2); }},
        Damage{"numbers_cut",
               [] {
                   Bytes b = Serialised(Fields{});
                   b.erase(b.end() - 7 - 4, b.end() - 7);
                   return b;
               }},
        Damage{"offsets_only", [] { return Bytes(7, 1); }}),
    [](const testing::TestParamInfo<Damage>& p) { return std::string(p.param.what); });

} // namespace
