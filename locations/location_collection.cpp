#include "locations/location_collection.h"

std::unique_ptr<TLocationCollection> LocationList;

int CompareLocationNames(const char* a, const char* b) {
    auto fold = [](unsigned char c) -> int { return (c >= 'a' && c <= 'z') ? c - 32 : c; };
    for (std::size_t i = 0;; ++i) {
        int ca = fold(static_cast<unsigned char>(a[i]));
        int cb = fold(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca - cb;
        if (cb == 0)
            return 0;
    }
}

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
    const TLocation* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        // The entry's type word is read here rather than through Get, so that a list
        // nested inside a list is refused before anything is built from it.
        std::uint16_t type = s.ReadU16();
        if (s.Status() != stOk)
            return nullptr;
        if (type != kLocationStreamType) {
            s.Error(stGetError);
            return nullptr;
        }
        std::unique_ptr<TLocation> location = TLocation::Load(s);
        if (!location)
            return nullptr;
        if (previous != nullptr && CompareLocationNames(previous->Name, location->Name) >= 0) {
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
