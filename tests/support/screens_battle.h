// A level with its screens up and no waves, and a cast of units that does not depend on the campaign.
#pragma once

#include <gmock/gmock.h>

#include "characters/character.h"
#include "level/level_global_data.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/stage_rows.h"
#include "tables/rows/unit_rows.h"

namespace rr {

// A Battle on a stage of its own, whose tables are cut down to six known units, so that shop and
// merge results are predictable. The constructor returns once the play view is up and has had two
// more frames. The helpers then read the state behind the screens, or act and run enough frames
// for the screens to follow.
class ScreensBattle : public Battle {
public:
    static constexpr int kStage = 101;
    // Only kBow is offered, and only kBetter comes of a merge. The last digit of each is its quality.
    static constexpr int kBow = 9011, kGun = 9021, kBetter = 9032, kMyth = 9045, kOtherMyth = 9055, kNotOwned = 9061;

    explicit ScreensBattle(const std::function<void(TestTables&)>& change = {})
        : Battle({.tables =
                      [&](TestTables& changed) {
                          // The cast goes in first, so that a test's own change can alter or
                          // remove any of it.
                          PutCast(changed);
                          if (change) change(changed);
                      },
                  .events = kShowScreens,
                  .stage = kStage}) {
        WaitForPanel("UIPlayView");
        RunFrames(2);
    }

    LevelGameResource& Resources() const { return *GetWorld().Singleton<LevelGameResource>(); }
    bool IsPaused() const { return LevelGlobalData::Instance().levelPause; }

    // The spawn IDs of the passengers, from the head of the train to its end.
    std::vector<int> Train() const {
        std::vector<int> units;
        for (const Entity carriage : Carriages()) units.push_back(Get<CharacterInfo>(PassengerOf(carriage)).spawnID);
        return units;
    }

    void AddUnits(std::initializer_list<int> units) {
        // Each unit brings a carriage of its own, added at the end, so the train keeps the order
        // of the list.
        for (const int unit : units) AddCarriage(unit);
        RunFrames(2);
    }

    // Taps it, and lets what follows come to rest.
    void Press(const std::string& widget) {
        Tap(widget);
        RunFrames(20);
    }

private:
    // Static because it runs while the Battle base is still being built, before this object's own
    // part exists.
    static void PutCast(TestTables& tables) {
        // These tables lose all the content's rows, so nothing but the cast below can be drawn,
        // merged or owned.
        tables.Clear<ExcelLevelSpawnBatch>();
        tables.Clear<ExcelLevelSpawnLv>();
        tables.Clear<ExcelLevelSpawnSummon>();
        tables.Clear<ExcelRoleInitList>();
        tables.Clear<ExcelShopLvl>();
        tables.Clear<ExcelLevelGoods>();
        tables.Clear<ExcelLevelGoodsFilter>();
        tables.Constant("InitialGold", "int", "100");
        tables.Constant("MaxQuality", "int", "2");
        // Only the weight for quality 1 is set, so the shop can draw from kBow, kGun and kNotOwned
        // alone. kGun has weight 0 and kNotOwned is not owned, which leaves kBow.
        tables.Put(ExcelShopLvl{.id = 1, .levelStageID = kStage, .weightLv1 = 1});

        for (const int unit : {kBow, kGun, kBetter, kMyth, kOtherMyth, kNotOwned}) {
            tables.Put<ExcelLevelSpawn>(
                fmt::format("id={} chaID={} chaType=2 maxHP=1000 attackDamage=100 hitRate=1000 "
                            "skillIDs=1010 fsmID=2 atkRange=4500 cdTime=800 maxAggro=-1",
                            unit, unit == kGun ? 102 : 101));
            // The quality is the last digit, so 9032 % 10 = 2 makes kBetter the only unit of
            // quality 2, and thus the only result of merging two units of quality 1.
            tables.Put<ExcelLevelSpawnLv>(
                fmt::format("id={0} groupID={0} quality={1} itemLevel=1 trainMaxLv=2 weight={2} matchWeight=1 "
                            "progressWeight={1} icon=turret_cannon",
                            unit, unit % 10, unit == kGun ? 0 : 1));
            // Every unit but kNotOwned starts in the player's possession.
            if (unit != kNotOwned) tables.Put(ExcelRoleInitList{.spawnID = unit});
        }
    }
};

}  // namespace rr
