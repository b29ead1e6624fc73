/*
 * Tests the player's own character and the first units on the train. The player system spawns the
 * character once the level offers a marker and keeps it still and idle while the level runs. When
 * the system is destroyed, both the finished character and one that is still loading go with it.
 * The last test uses a whole battle, because carriages and their passengers are set up on entering
 * a level.
 */
#include "characters/spawning/player_system.h"

#include "blackboard/blackboard.h"
#include "characters/arena.h"
#include "characters/character_motion.h"
#include "characters/character_rosters.h"
#include "level/level_global_data.h"
#include "skills/auto_skill.h"
#include "support/battle.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

using namespace testing;
using PlayerCharacter = Arena;

TEST_F(PlayerCharacter, AppearsOnceAndOnlyWhenTheLevelHasAMarker) {
    // Neither value reaches the player as written: a maxAggro of 0 becomes unlimited and the
    // critical rate stays 0.
    tables.Put<ExcelLevelSpawn>("id=1 maxAggro=0 criticalRate=500");
    Step(5);
    EXPECT_FALSE(PlayerSystemExtensions::TryGetPlayer(world));

    const Entity keep = SpawnKeep();
    Step(5);
    EXPECT_THAT(world.Each<Player>().Entities(), ElementsAre(keep));
    EXPECT_EQ(world.Name(keep), "Player_1");
    EXPECT_EQ(CharacterSharedData::Instance().playerPos, Vec3(0, 0, 1));
    EXPECT_EQ(Atb(keep, AtbType::CriticalRate), 0);
    EXPECT_EQ(world.Get<AggroInfo>(keep).maxAggro, AggroInfo::kUnlimited);
    EXPECT_EQ(world.Get<AutoSkillRange>(world.Get<AutoSkillRangeEntity>(keep).entity).range, 35);
    // Unlike a monster, the player has no owner entry in its blackboard.
    EXPECT_FALSE(world.Get<Blackboard>(keep).Find<Entity>(FSMBaseVar::BaseEntity_FSMOwner));

    world.Systems().Destroy<PlayerSystem>();
    Step();
    EXPECT_FALSE(world.Exists(keep));
}

TEST_F(PlayerCharacter, ALevelLeftWhileItLoadsLeavesNoSecondOneForTheNext) {
    templatesLoad = false;
    SpawnKeep();
    world.Systems().Destroy<PlayerSystem>();
    world.Systems().Create<PlayerSystem>();
    // If the first system's load had outlived it, both loads would finish now and two players
    // would stand in the level.
    templatesLoad = true;
    Step(5);
    EXPECT_EQ(world.Each<Player>().Count(), 1);
}

TEST_F(PlayerCharacter, ItAndUnitsAndElitesHaveLifeBars) {
    world.Get<CharacterAtbTree>(SpawnKeep()).SetAtb(AtbType::Hp, 250);
    SpawnUnit();
    Spawn(kSlime);
    // With a maximum of 0 the bar must show 0 and not divide by zero. The keep's 250 out of 1000
    // gives 0.25.
    world.Get<CharacterAtbTree>(Spawn(kElite)).SetAtb(AtbType::BaseMaxHp, 0);
    Step();

    using enum CharacterType;
    EXPECT_THAT(world.Singleton<CharacterHUDInfos>()->characterHUDInfos,
                UnorderedElementsAre(FieldsAre(1, kKeep, 0.25f, 250, Vec3(0, 0, 3), Player, false),
                                     FieldsAre(10001, kTurret, 1, 1000, _, Minion, true),
                                     FieldsAre(10003, kElite, 0, 1000, _, Elite, false)));
}

TEST_F(PlayerCharacter, IsHeldStillAndIdleUnlessTheLevelIsPaused) {
    const Entity keep = SpawnKeep();
    world.Set(keep, ForbidFlag{});
    world.Set(keep, CharacterStatus{CharacterStatusType::Run});
    // The paused step comes first: the running step sets the flag and the idle status, and those
    // would still be there afterwards.
    for (const bool paused : {true, false}) {
        LevelGlobalData::Instance().levelPause = paused;
        Step();
        EXPECT_EQ(Forbids(keep, ForbidFlagType::ForbidMove), !paused);
        EXPECT_EQ(world.Get<CharacterStatus>(keep).status,
                  paused ? CharacterStatusType::Run : CharacterStatusType::Idle);
    }
}

TEST(InitialCarriages, RideTheTrainInOrderAndAnUnknownOneIsReported) {
    Battle battle({.tables = [](TestTables& tables) {
        tables.Put<ExcelLevelSpawnLv>("id=101 quality=1");
        tables.Put<ExcelLevelSpawnLv>("id=9102 quality=2 followTrainNode=1");
    }});
    battle.Leave();
    ExcelLevelSpawn secondUnit = *ExcelLevelSpawn::Find(101);
    secondUnit.id = 9102;
    battle.tables.Put(secondUnit);
    // The ids are read on entering the level, so they are set between Leave and Enter. 404 gets no
    // carriage and is logged once, and the other two keep their order.
    battle.tables.Constant("InitialCarriage", "int[]", "9102|404|101");
    battle.Allow("Failed to find level spawn lv 404");
    battle.Enter();
    battle.Run(1s);

    std::vector<std::pair<int, bool>> units;
    for (const Entity carriage : battle.Carriages()) {
        const Entity unit = battle.PassengerOf(carriage);
        units.emplace_back(battle.Get<CharacterInfo>(unit).spawnID, battle.Get<EnableSelfRot>(unit).value);
        EXPECT_EQ(battle.Position(unit), battle.Position(carriage));
    }
    // The row with followTrainNode=1 gives a unit that does not turn by itself, hence false for
    // 9102.
    EXPECT_THAT(units, ElementsAre(Pair(9102, false), Pair(101, true)));
    EXPECT_EQ(battle.TimesLogged("level spawn lv 404"), 1);
}

}  // namespace
}  // namespace rr
