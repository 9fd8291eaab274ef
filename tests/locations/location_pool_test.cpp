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

} // namespace
