#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "locations/location.h"

namespace {

std::unique_ptr<TLocation> Numbered(int i) {
    std::string name = "Place " + std::to_string(i);
    return std::make_unique<TLocation>(name.c_str(), i % 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       "Region", std::to_string(i).c_str());
}

// Records made after a large reservation, past its end and into the usual blocks
// again, each in a slot of its own: a slot shared or running past its mapping
// shows as a record whose fields another one overwrote (and under the address
// sanitizer as the write itself).
TEST(LocationPool, RecordsAfterALargeReservationKeepTheirOwnSlots) {
    const struct {
        std::size_t reserved;
        int made;
    } cases[] = {{16380, 16380 + 1500}, {5000, 4999}, {100, 3000}};
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<TLocation>> kept;
        kept.push_back(Numbered(-1)); // a block already partly used
        TLocation::ReserveSlots(c.reserved);
        for (int i = 0; i < c.made; ++i)
            kept.push_back(Numbered(i));
        std::set<const TLocation*> slots;
        for (const auto& l : kept)
            slots.insert(l.get());
        EXPECT_EQ(slots.size(), kept.size()) << c.reserved;
        for (int i = 0; i < c.made; ++i) {
            const TLocation& l = *kept[static_cast<std::size_t>(i) + 1];
            ASSERT_EQ(std::string(l.Name), "Place " + std::to_string(i)) << c.reserved;
            ASSERT_EQ(std::string(l.Code), std::to_string(i)) << c.reserved;
            ASSERT_EQ(l.ZoneOffset, i % 24) << c.reserved;
        }
        // Freed slots serve again.
        const TLocation* freed = kept.back().get();
        kept.pop_back();
        EXPECT_EQ(Numbered(0).get(), freed) << c.reserved;
    }
}

// A large load after every record is gone carves the pool's slots again; one
// while a record lives must leave its slot alone. Either way the slots come from
// the pool's memory of before, and each record keeps its own.
TEST(LocationPool, ALargeLoadAfterAllRecordsAreGoneReusesTheirSlots) {
    constexpr int kMade = 16380;
    for (const bool survivor : {false, true}) {
        std::set<const TLocation*> before;
        std::unique_ptr<TLocation> kept;
        {
            std::vector<std::unique_ptr<TLocation>> first;
            TLocation::ReserveSlots(kMade);
            for (int i = 0; i < kMade; ++i) {
                first.push_back(Numbered(i));
                before.insert(first.back().get());
            }
            if (survivor)
                kept = std::move(first[kMade / 2]);
        }
        std::vector<std::unique_ptr<TLocation>> second;
        TLocation::ReserveSlots(kMade);
        for (int i = 0; i < kMade - 1; ++i)
            second.push_back(Numbered(i + 100000));
        std::set<const TLocation*> slots;
        for (int i = 0; i < kMade - 1; ++i) {
            const TLocation* l = second[static_cast<std::size_t>(i)].get();
            slots.insert(l);
            EXPECT_EQ(before.count(l), 1u) << survivor << " " << i;
            ASSERT_EQ(std::string(l->Name), "Place " + std::to_string(i + 100000)) << survivor;
        }
        EXPECT_EQ(slots.size(), second.size()) << survivor;
        if (survivor) {
            EXPECT_EQ(slots.count(kept.get()), 0u);
            EXPECT_EQ(std::string(kept->Name), "Place " + std::to_string(kMade / 2));
        }
    }
}

} // namespace
