// Any bytes as a location database. Properties: reading never crashes, hangs or
// leaks; a list that loads saves back to the same bytes, or (where the input held
// meaningless bytes, such as a zero real with stray fraction bytes) to a file that
// loads to the same records and saves to itself. The same bytes as the file
// ZONEBOOK.DTA load through LoadLocations exactly when the stream reader takes
// them, to the same list, and a refused file leaves the list in memory alone.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_scratch.h"
#include "locations/database_file.h"
#include "platform/core/stream.h"

namespace {

std::string g_file;

// The input as the database file, read by the program's loader: true when it
// took the file. LocationList is left as the loader leaves it.
bool LoadFromFile(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(g_file.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
    std::fclose(f);
    return !LoadLocations(g_file).HasError();
}

std::vector<std::uint8_t> Save(const TLocationCollection& list) {
    TMemStream out;
    out.Put(&list);
    FUZZ_CHECK(out.Status() == stOk);
    return out.Bytes();
}

bool SameText(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

void CheckSameRecords(const TLocationCollection& a, const TLocationCollection& b) {
    FUZZ_CHECK(a.Count() == b.Count());
    FUZZ_CHECK(a.Limit() == b.Limit());
    FUZZ_CHECK(a.Delta() == b.Delta());
    FUZZ_CHECK(a.Duplicates == b.Duplicates);
    for (int i = 0; i < a.Count(); ++i) {
        const TLocation& x = *a.At(i);
        const TLocation& y = *b.At(i);
        FUZZ_CHECK(SameText(x.Name, y.Name) && SameText(x.Region, y.Region) &&
                   SameText(x.Code, y.Code));
        FUZZ_CHECK(x.ZoneOffset == y.ZoneOffset && x.PosX == y.PosX && x.PosY == y.PosY &&
                   x.DSTShift == y.DSTShift);
        FUZZ_CHECK(x.Flag1 == y.Flag1 && x.Flag2 == y.Flag2);
        FUZZ_CHECK(x.BeginOrder == y.BeginOrder && x.BeginDay == y.BeginDay &&
                   x.BeginMonth == y.BeginMonth && x.EndOrder == y.EndOrder &&
                   x.EndDay == y.EndDay && x.EndMonth == y.EndMonth);
        FUZZ_CHECK(std::memcmp(x.Reserved, y.Reserved, sizeof x.Reserved) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_file = FuzzScratchDir("database") + "/" + kDatabaseFileName;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMemStream in(std::vector<std::uint8_t>(data, data + size));
    std::unique_ptr<TLocationCollection> list = ReadLocationDatabase(in);

    // A list in memory that a refused file must not disturb.
    LocationList = std::make_unique<TLocationCollection>(7, 3);
    const bool loaded = LoadFromFile(data, size);
    FUZZ_CHECK(loaded == (list != nullptr));
    FUZZ_CHECK(LocationList != nullptr);
    if (!loaded) {
        FUZZ_CHECK(LocationList->Count() == 0 && LocationList->Limit() == 7);
        LocationList.reset();
        return 0;
    }
    CheckSameRecords(*list, *LocationList);
    LocationList.reset();
    // Only files of the sizes this system writes (plus ignored bytes after the
    // list, up to the largest size) load, and only with a Duplicates byte of 0 or 1.
    FUZZ_CHECK(size <= kMaxDatabaseFileSize);
    const std::size_t duplicatesAt = 8 + 156 * static_cast<std::size_t>(list->Count());
    FUZZ_CHECK(duplicatesAt < size && data[duplicatesAt] <= 1);
    FUZZ_CHECK(list->Count() >= 0 && list->Count() <= list->Limit() &&
               list->Limit() <= MaxCollectionSize);

    std::vector<std::uint8_t> saved = Save(*list);
    FUZZ_CHECK(saved.size() == 9 + 156 * static_cast<std::size_t>(list->Count()));
    if (saved.size() <= size && std::memcmp(saved.data(), data, saved.size()) == 0)
        return 0;

    TMemStream again(saved);
    std::unique_ptr<TLocationCollection> reloaded = ReadLocationDatabase(again);
    FUZZ_CHECK(reloaded != nullptr);
    CheckSameRecords(*list, *reloaded);
    FUZZ_CHECK(Save(*reloaded) == saved);
    return 0;
}
