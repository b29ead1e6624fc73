/*
 * Fills an IntMap, walks it in insertion order and clears it, twice, so the second round also
 * shows that clearing leaves no old keys behind.
 */
#include "engine/core/int_map.h"

#include <gtest/gtest.h>

namespace rr {

namespace {

TEST(IntMap, KeepsInsertionOrderThroughGrowthAndClearing) {
    // All keys share their lower 32 bits and turn negative past 500, so a hash that used only the
    // lower half would put them all in one place.
    const auto key = [](int64_t i) { return (500 - i) << 32 | 1001; };
    IntMap<int64_t, int> map;
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(map.contains(key(7)));
        for (int i = 0; i < 1000; ++i) ASSERT_TRUE(map.TryAdd(key(i), i));
        EXPECT_FALSE(map.TryAdd(key(7), -1));
        EXPECT_EQ(map.Find(key(1000)), nullptr);

        int expected = 0;
        for (const auto& [k, value] : map) {
            ASSERT_EQ(k, key(expected));
            ASSERT_EQ(*map.Find(k), expected++);
        }
        map.Set(key(7), -1);
        EXPECT_EQ(*map.Find(key(7)), -1);
        EXPECT_EQ(map.size(), 1000);
        map.clear();
    }
}

}  // namespace

}  // namespace rr
