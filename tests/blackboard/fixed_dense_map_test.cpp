/*
 * Checks a hash map that keeps everything inside a block of fixed size. Because the byte layout
 * itself is under test, the helpers copy the map's raw bytes and pick out heads, nodes and counts
 * by offset. Other tests compare long runs of changes with std::map, and cover full maps, merges
 * and maps without buckets.
 */
#include "blackboard/fixed_dense_map.h"

#include <bit>
#include <map>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/math/random.h"

namespace rr {

namespace {

using testing::Each;
using testing::ElementsAre;
using BoolMap = FixedDenseMap256Bytes<uint16_t, bool>;
using SmallMap = FixedDenseMap256Bytes<uint16_t, int32_t>;

template <class Map>
std::vector<uint8_t> BytesOf(const Map& map, size_t first, size_t count) {
    // bit_cast needs a trivially copyable map; the asked range must lie within its size.
    const auto bytes = std::bit_cast<std::array<uint8_t, sizeof(Map)>>(map);
    return {bytes.begin() + first, bytes.begin() + first + count};
}

std::vector<int> KeysInOrder(const SmallMap& map) {
    std::vector<int> keys;
    // With 16 buckets the nodes start at byte 16 and take 8 bytes each, with the key at offset 2.
    // Just its low byte is read, so keys must stay below 256.
    for (int i = 0; i < map.Count(); ++i) keys.push_back(BytesOf(map, 16 + 8 * i + 2, 1)[0]);
    return keys;
}

SmallMap MapOf(std::initializer_list<uint16_t> keys, int value) {
    SmallMap map(16);
    for (const uint16_t key : keys) map.TryAdd(key, value);
    return map;
}

TEST(FixedDenseMap, LiesInItsBytesAsHeadsThenNodesThenCounts) {
    static_assert(sizeof(BoolMap) == 256 && sizeof(FixedDenseMap2048Bytes<uint16_t, bool>) == 2048);
    BoolMap map(16);
    EXPECT_THAT(BytesOf(map, 0, 16), Each(0xFF));
    // Covers bytes 16 to 254. Byte 255 is left out because it already holds the bucket count.
    EXPECT_THAT(BytesOf(map, 16, 239), Each(0));

    map.TryAdd(3, true);
    // Key 3 belongs to bucket 3, whose head now names node 0; 0xFF marks an empty head or the end
    // of a chain.
    EXPECT_THAT(BytesOf(map, 2, 3), ElementsAre(0xFF, 0, 0xFF));
    EXPECT_THAT(BytesOf(map, 16, 6), ElementsAre(0xFF, 0, 3, 0, 1, 0));
    EXPECT_THAT(BytesOf(map, 254, 2), ElementsAre(1, 16));
}

template <class Map>
void ExpectToMatchAStandardMap(int buckets) {
    Map map(buckets);
    std::map<uint16_t, int32_t> model;
    Random random(7);
    const int keys = map.Capacity() - 1;
    for (int step = 0; step < 2000; ++step) {
        // Multiples of 4 crowd into few of the 16 buckets, which makes long chains. Drawing from
        // fewer keys than the capacity keeps the map from filling up.
        const auto key = static_cast<uint16_t>(random.NextInt(keys) * 4);
        switch (random.NextInt(3)) {
            case 0: ASSERT_EQ(map.TryAdd(key, step), model.emplace(key, step).second); break;
            case 1: map.SetValue(key, model[key] = step); break;
            default: ASSERT_EQ(map.Remove(key), model.erase(key) == 1); ASSERT_FALSE(map.ContainsKey(key));
        }
        ASSERT_EQ(map.Count(), model.size());
        for (const auto& [k, value] : model) ASSERT_EQ(map.TryGetValue(k), value);
    }
}

TEST(FixedDenseMap, FindsEveryEntryThroughAddsAndRemovals) {
    ExpectToMatchAStandardMap<SmallMap>(16);
    ExpectToMatchAStandardMap<SmallMap>(3);
    ExpectToMatchAStandardMap<FixedDenseMap1024Bytes<uint16_t, int32_t>>(16);
}

TEST(FixedDenseMap, AFullMapOnlyOverwrites) {
    SmallMap map(16);
    // 16 heads leave 238 bytes before the counts at 254, which is room for 29 nodes of 8 bytes.
    for (uint16_t key = 0; key < 29; ++key) map.TryAdd(key, 1);
    LogCapture log;
    map.SetValue(0, 2);
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_FALSE(map.TryAdd(0, 3));
    map.SetValue(99, 3);
    // On a full map a merge logs one error and changes nothing, even for keys that are present.
    map.MergeFrom(MapOf({0, 1}, 3), true);
    EXPECT_EQ(log.Errors(), std::vector<std::string>(3, "Dense map is full! Capacity: 29"));
    EXPECT_EQ(map[0], 2);
    EXPECT_THROW(map[99], std::invalid_argument);
}

TEST(FixedDenseMap, MergesBucketByBucketAndRemovalKeepsTheOrder) {
    for (const bool overwrite : {false, true}) {
        SmallMap map = MapOf({5}, 1);
        map.MergeFrom(MapOf({2, 17, 5, 1}, 2), overwrite);
        // 17 shares bucket 1 with 1, and that bucket is walked before bucket 2.
        EXPECT_THAT(KeysInOrder(map), ElementsAre(5, 17, 1, 2));
        EXPECT_EQ(map[5], overwrite ? 2 : 1);
        map.Remove(17);
        // Later nodes move down by one; filling the gap with the last node would give 5, 2, 1.
        EXPECT_THAT(KeysInOrder(map), ElementsAre(5, 1, 2));
    }
}

TEST(FixedDenseMap, AMapWithoutBucketsIsHarmless) {
    LogCapture log;
    SmallMap map;
    map.SetValue(1, 1);
    EXPECT_FALSE(map.ContainsKey(1));
    EXPECT_FALSE(map.Remove(1));
    EXPECT_THAT(log.Errors(), ElementsAre("Dense map is full! Capacity: 0"));
}

}  // namespace

}  // namespace rr
