/*
 * Checks which rows of the goods table a level's shop offers, holds ready or locks. The shop's
 * lists point to table rows, which the tests compare by ID. The shop picks its first goods when it
 * is built, so the tables are filled before that.
 */
#include "level/level_goods_manager.h"

#include <gmock/gmock.h>

#include "engine/ecs/world.h"
#include "level/level_global_data.h"
#include "support/test_tables.h"
#include "tables/rows/shop_rows.h"

namespace rr {
namespace {

using namespace testing;

std::vector<int> Ids(const LevelGoodsManager::Goods& goods) {
    std::vector<int> ids;
    for (const ExcelLevelGoods* row : goods) ids.push_back(row->id);
    return ids;
}

TEST(LevelGoods, ComeOnSaleByStageAndCondition) {
    TestTables tables;
    tables.Put(ExcelEntryList{.id = 1, .keyID = kEntryKeySpawnMinion});
    for (const char* cells : {"id=1 levelStageIDs=4|5", "id=2 levelStageIDs=4", "id=3 levelStageIDs=5 effects=99|1",
                              "id=4 levelStageIDs=5 condition=1 conditionParam=1|7 effects=99",
                              "id=5 levelStageIDs=5 condition=2 conditionParam=7 effects=1",
                              "id=6 levelStageIDs=4 condition=2 conditionParam=7"}) {
        tables.Put<ExcelLevelGoods>(cells);
    }

    // Rows 2 and 6 belong to stage 4 alone, and 4 and 5 wait for their condition, which leaves 1
    // and 3.
    LevelGoodsManager shop(5);
    EXPECT_THAT(Ids(shop.availableGoods), ElementsAre(1, 3));
    // The same minion twice puts row 5 on the waiting list twice.
    shop.AddGoodsBySpawnMinion(7);
    shop.AddGoodsBySpawnMinion(7);
    shop.AddGoodsBySelectEntry(7);
    EXPECT_THAT(Ids(shop.goodsWaitForShelves), ElementsAre(5, 5, 4));

    // Entry 1 carries the spawn key, so the goods with effect 1 go from both lists: 5 and 3.
    shop.DeleteAllSpawnEntry();
    EXPECT_THAT(Ids(shop.goodsWaitForShelves), ElementsAre(4));
    EXPECT_THAT(Ids(shop.availableGoods), ElementsAre(1));
}

TEST(LevelGoods, AFullFilterLocksItsGoodsUntilExactlyItsLevel) {
    TestTables tables;
    for (const int id : {11, 12, 13}) tables.Put(ExcelLevelGoods{.id = id, .levelStageIDs = {1}});
    tables.Put<ExcelLevelGoodsFilter>("id=1 levelStageIDs=1 goodsIDs=11|12|13|99 lockCount=2 unlockChaLv=4");
    World world;
    world.MakeDefault();
    int32_t& playerLevel = world.Add<LevelPlayerLv>(world.Create())->playerLevel;

    LevelGoodsManager shop(1);
    const auto buy = [&](int id) {
        shop.boughtGoods.push_back(id);
        std::erase(shop.availableGoods, ExcelLevelGoods::Find(id));
        shop.OnLockGoods(id);
    };
    buy(11);
    EXPECT_THAT(Ids(shop.availableGoods), ElementsAre(12, 13));
    // The second purchase reaches lockCount and locks the whole group, bought goods included; 99
    // has no row and is passed over.
    buy(12);
    EXPECT_THAT(Ids(shop.lockedGoods), ElementsAre(11, 12, 13));

    // The shelf is checked before each step, so neither 2 nor 4 has unlocked anything. With
    // unlockChaLv=4 it is a playerLevel of 3 that does, by an exact match.
    for (const int level : {2, 4, 3}) {
        EXPECT_THAT(shop.availableGoods, IsEmpty());
        playerLevel = level;
        shop.OnUnlockGoods();
    }
    // The goods already bought, 11 and 12, leave the lock but do not return to the shelf.
    EXPECT_THAT(Ids(shop.availableGoods), ElementsAre(13));
    EXPECT_THAT(shop.lockedGoods, IsEmpty());
}

}  // namespace
}  // namespace rr
