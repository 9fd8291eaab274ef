#include "locations/location_collection.h"

#include <bit>
#include <cstring>

#include "locations/chunk_read_stream.h"

std::unique_ptr<TLocationCollection> LocationList;

int CompareLocationNames(const char* a, const char* b) {
    for (std::size_t i = 0;; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca == cb) { // the common case: equal bytes need no folding
            if (cb == 0)
                return 0;
            continue;
        }
        const int fa = (ca >= 'a' && ca <= 'z') ? ca - 32 : ca;
        const int fb = (cb >= 'a' && cb <= 'z') ? cb - 32 : cb;
        if (fa != fb)
            return fa - fb;
    }
}

namespace {
// CompareLocationNames for two whole name areas: eight bytes at a time while they are
// equal and hold no NUL (a whole area may be read), then byte by byte from the first
// byte that differs or ends the name: neighbours in a list share long beginnings.
int CompareNameAreas(const char* a, const char* b) {
    constexpr std::uint64_t kLow = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= kLocationNameSize; i += 8) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, a + i, 8);
        std::memcpy(&wb, b + i, 8);
        // The lowest byte marked is exact: the first NUL of `a` or the first difference.
        const std::uint64_t marks = (wa ^ wb) | ((wa - kLow) & ~wa & kHigh);
        if (marks != 0) {
            if constexpr (std::endian::native == std::endian::little)
                i += static_cast<std::size_t>(std::countr_zero(marks)) / 8;
            break;
        }
    }
    return CompareLocationNames(a + i, b + i);
}
} // namespace

TLocationCollection::TLocationCollection(int limit, int delta)
    : TSortedCollection<TLocation, const char*>(limit, delta) {
    Duplicates = false;
}

void TLocationCollection::Store(TStream& s) const {
    s.WriteI16(static_cast<std::int16_t>(Count()));
    s.WriteI16(static_cast<std::int16_t>(Limit()));
    s.WriteI16(static_cast<std::int16_t>(Delta()));
    ForEach([&s](const TLocation& location) { s.Put(&location); });
    s.WriteU8(Duplicates ? 1 : 0);
}

std::unique_ptr<TLocationCollection> TLocationCollection::Load(TStream& s) {
    int count = s.ReadI16();
    int limit = s.ReadI16();
    int delta = s.ReadI16();
    if (s.Status() != stOk)
        return nullptr;
    if (limit > MaxCollectionSize)
        limit = MaxCollectionSize;
    if (limit < 0)
        limit = 0;
    if (count < 0 || count > limit) {
        s.Error(stGetError);
        return nullptr;
    }
    auto list = std::make_unique<TLocationCollection>(limit, delta);
    TLocation::ReserveSlots(static_cast<std::size_t>(count));
    const TLocation* previous = nullptr;
    auto* lender = dynamic_cast<TLendingStream*>(&s);
    for (int i = 0; i < count; ++i) {
        // The entry's type word is read with its body rather than through Get, so a
        // list nested inside a list is refused before anything is built from it. A
        // stream that lends its bytes spares the copy.
        std::uint8_t copy[2 + kLocationBodySize];
        const std::uint8_t* entry = lender ? lender->Lend(sizeof copy) : nullptr;
        if (entry == nullptr) {
            s.Read(copy, sizeof copy);
            entry = copy;
        }
        if (s.Status() != stOk)
            return nullptr;
        std::unique_ptr<TLocation> location;
        if ((entry[0] | entry[1] << 8) == kLocationStreamType)
            location = TLocation::FromBody(entry + 2);
        if (!location) {
            s.Error(stGetError);
            return nullptr;
        }
        if (previous != nullptr && CompareNameAreas(previous->Name, location->Name) >= 0) {
            s.Error(stGetError);
            return nullptr;
        }
        previous = location.get();
        // Placed in the order read: the order was checked above.
        if (!list->AtInsert(list->Count(), std::move(location))) {
            s.Error(stGetError);
            return nullptr;
        }
    }
    std::uint8_t duplicates = s.ReadU8();
    if (s.Status() != stOk)
        return nullptr;
    // Only 0 and 1 are ever written: another byte here means Count is wrong and
    // this is the middle of a record, so records would be lost unseen.
    if (duplicates > 1) {
        s.Error(stGetError);
        return nullptr;
    }
    list->Duplicates = duplicates != 0;
    return list;
}

void RegisterLocationStreamTypes() {
    RegisterStreamType(
        kLocationCollectionStreamType,
        [](TStream& s) -> std::unique_ptr<TStreamable> { return TLocationCollection::Load(s); });
    RegisterStreamType(kLocationStreamType, [](TStream& s) -> std::unique_ptr<TStreamable> {
        return TLocation::Load(s);
    });
}
