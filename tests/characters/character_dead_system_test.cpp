/*
 * Kills characters in the bare arena and checks what death sets off: status and flags, messages,
 * drops, broken skills, and when the body leaves. Kill only empties the hit points, and the
 * systems notice it in the next Step, so every check comes after one. Monsters, units, boss parts
 * and the player's keep each leave the field in their own way, or stay on it. Posted collects from
 * the start of the test, so its counts include earlier deaths.
 */
#include "characters/character_dead_system.h"

#include "characters/arena.h"
#include "characters/character_colors.h"
#include "characters/character_rosters.h"
#include "characters/character_view.h"
#include "level/level_global_data.h"
#include "level/level_messages.h"
#include "level/scene/scene_prop_messages.h"
#include "skills/auto_skill.h"
#include "skills/skill_context.h"
#include "skills/skill_requests.h"
#include "tables/rows/shop_rows.h"
#include "triggers/character_state.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

using namespace testing;
using enum ForbidFlagType;

class Death : public Arena {
protected:
    bool IsDead(Entity character) const {
        return world.Get<CharacterStatus>(character).status == CharacterStatusType::Dead;
    }
};

TEST_F(Death, ComesAtZeroHitPointsEvenInAPauseButTheBodyLeavesOnlyAfterIt) {
    const Entity victim = Spawn(kSlime);
    const Entity survivor = Spawn(kSlime);
    // One hit point is still alive; only zero kills.
    world.Get<CharacterAtbTree>(survivor).SetAtb(AtbType::Hp, 1);
    world.Set(victim, Murderer{survivor});
    world.Append(victim, CharacterStateGroup{.id = 7, .srcEntity = survivor});
    LevelGlobalData::Instance().levelPause = true;
    Kill(victim);
    // Twice the 0.1 s that dying takes. In the pause that time does not run, so the body is still
    // there, although status, flags and messages are already set.
    Step(kDeathFrames);

    EXPECT_FALSE(IsDead(survivor));
    EXPECT_TRUE(IsDead(victim) && world.IsEnabled(victim));
    for (const auto flag : {ForbidMove, ForbidSelected, ForbidSkill}) EXPECT_TRUE(Forbids(victim, flag));
    EXPECT_THAT(world.Singleton<DeadEntityIndices>()->deadEntityIndices, ElementsAre(10001));
    EXPECT_THAT(Posted<TriggerParams>(EventIDs::EventTriggerChaDead), ElementsAre(FieldsAre(survivor, victim)));
    EXPECT_THAT(Posted<RequestDelChaState>(EventIDs::EventRequestDelChaState),
                ElementsAre(FieldsAre(7, victim, survivor, 0)));

    LevelGlobalData::Instance().levelPause = false;
    // 4 frames are 0.08 s, short of the 0.1 s; the 2 after them pass it.
    Step(4);
    EXPECT_TRUE(world.IsEnabled(victim));
    Step(2);
    EXPECT_FALSE(world.IsEnabled(victim) || world.IsEnabled(Body(victim)));
}

TEST_F(Death, AwardsDropByTheirChancesAndTheGemsOfOneFrameAddUp) {
    constexpr int kCount = 1000;
    tables.Put<ExcelScenePropAward>("id=1 gem=5");
    tables.Put<ExcelScenePropAward>("id=2 gold=5");
    tables.Put<ExcelLevelSpawn>("id=1001 awardID1=1|99 awardID2=2|50 awardID3=3|0");
    Post(EventIDs::EventSpawnEnemy,
         SpawnMonsterRequest{.id = kSlime, .count = kCount, .markerSpawner = {.position = {3, 0, 4}}});
    Step(3);
    // All of them die in the same frame, so gems that overwrote each other instead of adding up
    // would leave the total far below kCount.
    for (const Entity slime : world.Each<Monster>().Entities()) Kill(slime);
    Step(kDeathFrames);

    std::map<int, int> drops;
    for (const auto& drop : Posted<ScenePropSpawnRequest>(EventIDs::EventSpawnSceneProp)) {
        ASSERT_EQ(drop.position, Vec3(3, 0, 4));
        for (const int id : drop.awardIDs) ++drops[id];
    }
    // The bounds fit a draw from 0 to 99 that wins up to and including the chance: 99 always
    // drops, 50 drops in 51 of 100 cases, about 510 here, and 0 still drops in 1 of 100, about 10.
    EXPECT_THAT(drops, ElementsAre(Pair(1, kCount), Pair(2, AllOf(Gt(450), Lt(570))), Pair(3, Lt(25))));
    EXPECT_EQ(world.Singleton<LevelGameResource>()->gem, kCount);
}

TEST_F(Death, BreaksEveryRunningInstanceOfTheSkillTheDeadOneWasCasting) {
    const auto cast = [&](Entity caster, int skillID) {
        const Entity skill = world.Create(SkillContext{.skillID = skillID, .owner = caster});
        // Replaces the caster's previous running skill, so after two casts the victim counts as
        // casting only the second, while the first lives on as an entity.
        world.Set(caster, CharacterRunningSkill{skillID, skill});
        return skill;
    };
    const Entity victim = Spawn(kSlime);
    const Entity shotInFlight = cast(victim, 5);
    const Entity own = cast(victim, 1001);
    const Entity anothers = cast(Spawn(kSlime), 1001);
    const Entity otherSkill = cast(Spawn(kSlime), 7);
    Kill(victim);
    Step();

    EXPECT_TRUE(world.Get<SkillContext>(own).isBreak);
    // The break goes by skill id and not by owner, so the same skill of a living caster stops too,
    // while the victim's own earlier skill 5 runs on.
    EXPECT_TRUE(world.Get<SkillContext>(anothers).isBreak);
    EXPECT_FALSE(world.Get<SkillContext>(shotInFlight).isBreak);
    EXPECT_FALSE(world.Get<SkillContext>(otherSkill).isBreak);
}

TEST_F(Death, AUnitTakesItsRangeAndTriggersAlongAndShowsAnEffectUnlessItWasRemoved) {
    DefineTrigger(5);
    tables.Put<ExcelLevelSpawn>("id=101 triggerIDs=5");
    const Entity fallen = SpawnUnit();
    Kill(fallen);
    // The second unit is removed without losing its hit points. It must disappear as completely as
    // the first, but the only effect posted is for index 10001, the first to be spawned.
    world.SetComponentEnabled<ForceDead>(SpawnUnit(), true);
    Step(kDeathFrames);

    EXPECT_THAT(Posted<RequestSFX>(EventIDs::EventRequestSFX), ElementsAre(Field(&RequestSFX::characterIndex, 10001)));
    EXPECT_EQ(world.Each<Monster>().Count(), 0);
    EXPECT_EQ(world.Each<AutoSkillRange>().Count(), 0);
    EXPECT_EQ(world.Each<TriggerOwner>().Count(), 0);
    // A trigger left waiting here would still be called for a unit that is gone.
    EXPECT_THAT(TriggerSharedData::Instance().Waiting(TriggerTimingType::ChaDead), IsEmpty());
}

TEST_F(Death, ADeadPartLosesItsSkillsAndStandsUntilItsBossDies) {
    tables.Put<ExcelLevelSpawn>("id=3001 skillIDs=30020|1");
    const auto [boss, left, right] = SpawnBoss();
    Kill(left);
    Step(kDeathFrames);
    // What remains is the boss's own two from the row above and the one of the living right part.
    EXPECT_THAT(Skills(boss), ElementsAre(30020, 1, 30030));
    // An ordinary monster would have left by now; a dead part stays enabled as long as its boss
    // lives.
    EXPECT_TRUE(IsDead(left) && world.IsEnabled(left) && !IsDead(boss));
    EXPECT_FALSE(world.IsComponentEnabled<ShowHUD>(left));

    Kill(boss);
    Step(kDeathFrames);
    EXPECT_EQ(world.Each<Monster>().Count(), 0);
}

TEST_F(Death, APartThatDiesInTheMiddleOfAFlashLeavesItsBossUnlit) {
    const auto [boss, left, right] = SpawnBoss();
    Start(right, {HitColorAction{}});
    Step(4);
    // The flash of a part also tints the boss's body, so the test first makes sure that it is
    // under way. Death cuts it short, and the boss must get its full value back all the same.
    ASSERT_LT(world.Get<CharacterColor2>(Body(boss)).color.w, 1);
    Kill(right);
    Step(kDeathFrames);
    EXPECT_EQ(world.Get<CharacterColor2>(Body(boss)).color.w, 1);
}

TEST_F(Death, ThePlayerStaysOnTheFieldAndCanBeRevivedAndKilledAgain) {
    const Entity keep = SpawnKeep();
    Kill(keep);
    Step(kDeathFrames);
    EXPECT_TRUE(IsDead(keep) && world.IsEnabled(keep));
    EXPECT_THAT(Posted<PlayerDeadMessage>(EventIDs::EventPlayerDead), ElementsAre(FieldsAre(1)));

    Post(EventIDs::EventPlayerRevive, PlayerReviveMessage{kPlayerIndex, 0.5f});
    // No player has this index, so the request must change nothing.
    Post(EventIDs::EventPlayerRevive, PlayerReviveMessage{404, 1});
    Step(3);
    EXPECT_FALSE(IsDead(keep) || Forbids(keep, ForbidSelected));
    // Half of the 1000 hit points of its row.
    EXPECT_EQ(Atb(keep, AtbType::Hp), 500);
    // The revived keep must leave the list of the dead, and its next death is reported anew.
    EXPECT_THAT(world.Singleton<DeadEntityIndices>()->deadEntityIndices, IsEmpty());

    Kill(keep);
    Step(kDeathFrames);
    EXPECT_THAT(Posted<PlayerDeadMessage>(EventIDs::EventPlayerDead), SizeIs(2));
}

}  // namespace
}  // namespace rr
