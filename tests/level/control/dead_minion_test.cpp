/*
 * Kills units by posting events to a battle and follows the ghosts that stand in for them until
 * they revive or the level is left. Two listeners collect what the HUD would be told, and their
 * entries hold the ghost entities that are checked later. The first test is one long story in
 * which each step builds on the state left by the step before, so its order matters.
 */
#include "level/control/dead_minion.h"

#include <gmock/gmock.h>

#include "characters/character_life.h"
#include "characters/character_motion.h"
#include "characters/forbid_flag.h"
#include "level/scene/minion_position.h"
#include "support/authored_entities.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"

namespace rr {
namespace {

TEST(DeadMinions, WaitAsGhostsOnFreePositionsAndComeBackWholeInUnpausedTimeOrOnRequest) {
    // The table row sets a revive time of one second for this stage, and the waits below are
    // measured against it.
    Battle battle(
        {.tables = [](TestTables& tables) { tables.Put<ExcelLevelSpawn>("id=101 reviveTime=1"); }, .stage = 101});
    // Three positions: one without a spawner, one whose marker is on itself, and one that refers
    // to the marker of the first.
    const Entity scene = LoadAuthored(battle.GetWorld(), R"({
        "/unmarked": {"MinionPositionAuthoring": {}},
        "/first": {"position": [7, 1], "MarkerSpawner": {"ID": 8}, "MinionPositionAuthoring": {"spawner": "."}},
        "/second": {"position": [7, 3], "MinionPositionAuthoring": {"spawner": "first"}}})");
    const auto occupantOf = [&](std::string_view name) {
        return battle.Get<MinionPositionOccupied>(LinkedNamed(battle.GetWorld(), scene, name)).occupiedEntity;
    };
    const Entity patient = battle.AddUnit(101), hasty = battle.AddUnit(101);
    const Heard<DeadMinionInfo> waiting(EventIDs::EventAddDeadInfoToHUD);
    const Heard<DeadMinionRevive> revived(EventIDs::EventRemoveDeadInfoFromHUD);

    // Low health and a forbidden skill are put on the unit beforehand, so that the end can show
    // the revive undoing both.
    battle.SetAtb(patient, AtbType::Hp, 1);
    battle.Get<ForbidFlag>(patient).SetForbidFlag(ForbidFlagType::ForbidSkill, SystemType::CharacterDeadSystem, true);
    // The pause lasts for two seconds, twice the revive time. Both ghosts must appear in it, but
    // nobody may come back.
    battle.Level().PauseTimeTick(PauseFlag::LevelEvent);
    for (const Entity unit : {patient, hasty}) battle.Post(EventIDs::EventMinionDead, MinionDeadMsg{unit});
    battle.Run(2s);
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_TRUE(revived.empty());
    // A position that names no spawner is passed over, though it is free.
    EXPECT_FALSE(occupantOf("unmarked"));
    // Deaths are handled in the order posted, so the patient unit's ghost takes the first position
    // and the other ghost the second.
    EXPECT_EQ(occupantOf("first"), waiting[0].mirrorEntity);
    EXPECT_EQ(battle.Position(waiting[1].mirrorEntity), Vec3(7, 0, 3));

    battle.Level().ResumeTimeTick(PauseFlag::LevelEvent);
    // The keep is not waiting to be revived, so its request must do nothing: one revive is heard
    // and counted, not two.
    for (const Entity unit : {hasty, battle.Keep()}) battle.Post(EventIDs::EventMinionFastRevive, FastReviveMsg{unit});
    battle.Run(0.9s);
    EXPECT_EQ(revived.size(), 1u);
    // The revived unit takes over the very position that its ghost held.
    EXPECT_EQ(occupantOf("second"), hasty);
    EXPECT_EQ(battle.Level().reviveTimes, 1);

    // Together with the 0.9 seconds above this makes 1.1 of unpaused time, just over the revive
    // time of 1.
    battle.Run(0.2s);
    EXPECT_EQ(occupantOf("first"), patient);
    EXPECT_FALSE(battle.GetWorld().Exists(waiting[0].mirrorEntity));
    EXPECT_EQ(battle.Atb(patient, AtbType::Hp), battle.Atb(patient, AtbType::MaxHp));
    EXPECT_TRUE(battle.Get<OnTheWall>(patient).value);
    EXPECT_FALSE(battle.Get<ForbidFlag>(patient).IsForbid(ForbidFlagType::ForbidSkill));
}

// The ghosts and their markers belong to the level: leaving it before the revive takes them away.
TEST(DeadMinions, LeavingTakesTheGhostsAndTheirMarkers) {
    // The ghost must still be waiting when the level is left, so the run below is kept short and
    // the ASSERTs confirm it.
    Battle battle({.stage = 101});
    const Entity unit = battle.AddUnit(101);
    const Heard<DeadMinionInfo> waiting(EventIDs::EventAddDeadInfoToHUD);
    battle.Post(EventIDs::EventMinionDead, MinionDeadMsg{unit});
    battle.Run(0.5s);
    ASSERT_EQ(waiting.size(), 1u);
    ASSERT_TRUE(battle.GetWorld().Exists(waiting[0].mirrorEntity));

    battle.Leave();
    // The listener's entries outlast the level, so the old entities can still be asked for after
    // it is gone.
    EXPECT_FALSE(battle.GetWorld().Exists(waiting[0].mirrorEntity));
    EXPECT_FALSE(battle.GetWorld().Exists(waiting[0].sfxEntity));
}

}  // namespace
}  // namespace rr
