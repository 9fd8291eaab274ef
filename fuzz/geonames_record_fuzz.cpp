// Any bytes as one record of libgeonames' city list, through the gazetteer's
// reader (geonames_record.h) and through GLib's own reader of the same bytes
// as an untrusted (sssssssudd). Properties: the reader touches nothing outside
// the bytes (the input is a buffer of exactly its size, under the address
// sanitizer); a record it reads has each text inside the bytes, followed there
// by its NUL, without a NUL of its own, well-formed UTF-8; every field it reads
// is what GLib reads; and a record in GLib's normal form is read.
//
// Input: the bytes of the record.

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <glib.h>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "platform/zones/geonames_record.h"

namespace {

bool Inside(std::string_view text, const unsigned char* data, std::size_t size) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    return begin >= data && begin + text.size() < data + size && begin[text.size()] == '\0' &&
           std::memchr(text.data(), '\0', text.size()) == nullptr &&
           g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size: a read past it is the sanitizer's.
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size ? size : 1]);
    if (size)
        std::memcpy(bytes.get(), data, size);
    const std::optional<GeonamesRecord> r =
        ReadGeonamesRecord(std::span<const unsigned char>(bytes.get(), size));

    GVariant* glib = g_variant_ref_sink(g_variant_new_from_data(
        G_VARIANT_TYPE(kGeonamesRecordType), bytes.get(), size, FALSE, nullptr, nullptr));
    if (g_variant_is_normal_form(glib))
        FUZZ_CHECK(r.has_value());
    if (r) {
        const std::string_view texts[] = {r->id,          r->name,    r->adminCode, r->state,
                                          r->countryCode, r->country, r->zone};
        for (gsize i = 0; i < 7; ++i) {
            FUZZ_CHECK(Inside(texts[i], bytes.get(), size));
            const char* theirs = nullptr;
            g_variant_get_child(glib, i, "&s", &theirs);
            FUZZ_CHECK(theirs && texts[i] == theirs);
        }
        guint32 population = 0;
        double latitude = 0, longitude = 0;
        g_variant_get_child(glib, 7, "u", &population);
        g_variant_get_child(glib, 8, "d", &latitude);
        g_variant_get_child(glib, 9, "d", &longitude);
        FUZZ_CHECK(r->population == population);
        FUZZ_CHECK(SameBits(r->latitude, latitude));
        FUZZ_CHECK(SameBits(r->longitude, longitude));
    }
    g_variant_unref(glib);
    return 0;
}
