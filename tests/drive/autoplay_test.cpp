/*
 * Runs the script command autoplay on two small battles and checks what became of the train, the
 * gold and the goods. Tables, units and gold are set before the command runs, and the checks look
 * at the end state alone, so the order of the player's moves is left open.
 */
#include "level/level_goods_manager.h"
#include "level/scene/scene_prop_messages.h"
#include "support/screens_battle.h"

namespace rr {
namespace {

using testing::ElementsAre;
using B = ScreensBattle;

TEST(Autoplay, SellsBuysMergesSummonsAndTakesGoods) {
    B battle([](TestTables& tables) {
        tables.Constant("MaxCarriageCount", "int", "4");
        // The summon takes two kBetter and the train starts with one, so a second has to be gained
        // before kMyth can appear.
        tables.Put(ExcelLevelSpawnSummon{.mythSpawnID = B::kMyth, .compisiteIDs = {B::kBetter, B::kBetter}});
        tables.Put<ExcelEntryList>(fmt::format("id=9001 belongSpawnID={} keyID=10000 value=1010", B::kBetter));
        for (const int id : {1, 2}) {
            tables.Put<ExcelLevelGoods>(fmt::format(
                "id={} description=43101 icon=turret_cannon levelStageIDs={} weight=1 effects=9001", id, B::kStage));
        }
    });
    // These four fill a train capped at 4, so a place must be freed before another unit fits.
    battle.AddUnits({B::kGun, B::kBetter, B::kBow, B::kBow});
    battle.Resources().gold = 20;
    battle.tables.Constant("Quality01Return", "int[]", "0");
    battle.Level().SetOpenShopCount(1);
    battle.Post(EventIDs::EventTreasure, TreasureRequest{1});

    battle.Play("autoplay 900");
    EXPECT_EQ(LevelGoodsManager::Instance()->boughtGoods.size(), 2u);
    EXPECT_THAT(battle.Train(), ElementsAre(B::kMyth));
    EXPECT_FALSE(battle.IsPaused());
}

// With no gold for the next unit, a player empties the carriages of fallen units for their refunds, and buys again.
TEST(Autoplay, EmptiesTheCarriagesOfFallenUnitsWhenNothingCanBeBought) {
    B battle;
    battle.tables.Constant("Quality01Return", "int[]", "10");
    battle.tables.Constant("Quality02Return", "int[]", "30");
    battle.AddUnits({B::kBow, B::kGun, B::kBetter});
    battle.Resources().gold = 0;
    for (const Entity carriage : {battle.Carriages()[1], battle.Carriages()[2]})
        battle.SetAtb(battle.PassengerOf(carriage), AtbType::Hp, 0);

    battle.Play("autoplay 900");
    EXPECT_THAT(battle.Train(), ElementsAre(B::kBow, B::kBow));
    // From 0 gold, refunds of 10 and 30 make 40, and the second kBow takes 20 of it.
    EXPECT_EQ(battle.Resources().gold, 20);
}

}  // namespace
}  // namespace rr
