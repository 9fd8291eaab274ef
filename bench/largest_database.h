#pragma once
// The largest database the program takes: 16380 locations (49,140 search entries),
// made from the built-in rows with a number after each name, written as
// ZONEBOOK.DTA into a directory.

#include <memory>
#include <string>

#include "locations/builtin_locations.h"
#include "locations/database_file.h"
#include "locations/location_collection.h"
#include "platform/core/file.h"

inline void MakeLargestList() {
    BuildBuiltinLocations();
    auto builtin = std::move(LocationList);
    auto list = std::make_unique<TLocationCollection>(16380, 10);
    for (int i = 0; list->Count() < 16380; ++i) {
        const TLocation& b = *builtin->At(i % builtin->Count());
        std::string name = std::string(b.Name) + " #" + std::to_string(i / builtin->Count());
        list->Insert(std::make_unique<TLocation>(
            name.c_str(), b.ZoneOffset, b.Flag1, b.Flag2, b.PosX, b.PosY, b.BeginOrder, b.BeginDay,
            b.BeginMonth, b.EndOrder, b.EndDay, b.EndMonth, b.DSTShift, b.Region, b.Code));
    }
    LocationList = std::move(list);
}

// Writes the largest database as `directory`/ZONEBOOK.DTA.
inline bool WriteLargestDatabase(const std::string& directory) {
    RegisterLocationStreamTypes();
    MakeLargestList();
    const bool saved = !SaveLocations(directory + "/" + kDatabaseFileName).HasError();
    LocationList.reset();
    return saved;
}

// Writes the built-in list as `directory`/ZONEBOOK.DTA: the rows a first start
// lists, read back as a database (without links, its rows follow their zones).
inline bool WriteBuiltinDatabase(const std::string& directory) {
    RegisterLocationStreamTypes();
    return !SaveLocationList(*MakeBuiltinLocations(), directory + "/" + kDatabaseFileName)
                .HasError();
}
