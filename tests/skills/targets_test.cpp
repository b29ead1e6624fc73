// The agent lists, the range circles and the skill panel's rows.
#include "engine/jobs/jobs.h"
#include "level/level_global_data.h"
#include "skill_bench.h"
#include "skills/targets/auto_skill_system.h"
#include "skills/targets/skill_agent_system.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

using namespace testing;

class Targets : public SkillBench {
protected:
    // The range is kept in thousandths, so 5000 is a radius of 5. The circle belongs to the
    // fixture's caster and starts with an empty buffer, which is filled when the systems step.
    Entity AddCircle() {
        Atbs(caster).SetAtb(AtbType::AttackRange, 5000);
        return world.Create(LocalTransform{}, AutoSkillRangeOwner{caster}, AutoSkillRange{}, AutoSkillFightState{},
                            Buffer<InRangeMonster>{});
    }
};

// Strips the agents down to their entities in list order, so that a matcher can check the
// membership and the sorting at once.
std::vector<Entity> EntitiesOf(const std::vector<SkillAgent>& agents) {
    std::vector<Entity> entities;
    for (const SkillAgent& agent : agents) entities.push_back(agent.dynamicData.entity);
    return entities;
}

TEST_F(Targets, EnemiesAreListedFromTheTopDownAndNeutralsAndThePooledNotAtAll) {
    const Entity a = Enemy({0, -5}), b = Enemy({0, 3}), c = Enemy({0, -1}), dead = Enemy({0, 7});
    const Entity neutral = Add(CharacterCamp::Neutral, {1, 1});
    // Being forbidden to be selected does not take an enemy off the list. It stays in its place
    // and is marked noSelected, so readers have to look at that flag.
    Forbid(dead, ForbidFlagType::ForbidSelected);
    world.SetEnabled(Enemy({0, 0}), false);
    Step();
    const SkillAgentSharedDatas& agents = SkillAgentSharedDatas::Instance();
    // The order is by falling z: 7, 3, -1, -5. The disabled enemy at z = 0 would have stood
    // between b and c.
    EXPECT_THAT(EntitiesOf(agents.enemyAgentArray), ElementsAre(dead, b, c, a));
    EXPECT_TRUE(agents.enemyAgentArray[0].dynamicData.noSelected);
    EXPECT_THAT(EntitiesOf(agents.friendAgentArray), ElementsAre(caster));
    // The neutral is in neither list, yet its own SkillAgent is kept up to date.
    EXPECT_EQ(world.Get<SkillAgent>(neutral).dynamicData.position, Vec3(1, 0, 1));
}

TEST_F(Targets, TheListsAreWholeToAReaderBeforeTheFrameEnds) {
    const int workers = WorkerCount();
    SetWorkerCount(4);
    // The remainder repeats each z about 31 times, so the sort has to cope with many ties. Tied
    // enemies may come in any order.
    for (int i = 0; i < 3000; ++i) Enemy({0, static_cast<float>(i % 97)});
    Frame frame{world, frameSeconds, 0};
    world.Systems().Find<SkillAgentSystem>()->OnUpdate(frame);  // its lists may still be in the making

    const SkillAgentSharedDatas& agents = SkillAgentSharedDatas::Instance();
    EXPECT_EQ(agents.enemyAgentArray.size(), 3000u);
    EXPECT_TRUE(std::ranges::is_sorted(agents.enemyAgentArray, std::greater(),
                                       [](const SkillAgent& agent) { return agent.dynamicData.position.z; }));
    EXPECT_THAT(EntitiesOf(agents.friendAgentArray), ElementsAre(caster));
    // Must stay below the checks. Finishing the jobs earlier would hide a reader that does not
    // wait for the lists.
    world.CompleteJobs();
    // The worker count outlives this test, so it is put back. The checks above are EXPECT and not
    // ASSERT, so a failing one still reaches this line.
    SetWorkerCount(workers);
}

TEST_F(Targets, ACircleFollowsItsOwnerAndListsTheSelectableEnemiesInside) {
    const Entity circle = AddCircle(), onTheRim = Enemy({3, 4}), far = Enemy({9, 0});
    // The enemy at (3, 4) is exactly 5 away, so the rim counts as inside. The height of 40 is
    // ignored for the distance but kept in the reported position.
    AddTransform(world, onTheRim, {{3, 40, 4}});
    Forbid(Enemy({1, 0}), ForbidFlagType::ForbidSelected);
    Forbid(Enemy({1, 0}), ForbidFlagType::ForbidSelectedByDiffCamp);
    // This ban concerns units of its own camp, so the caster's circle still lists the enemy.
    Forbid(onTheRim, ForbidFlagType::ForbidSelectedBySameCamp);
    const auto& inside = world.Get<Buffer<InRangeMonster>>(circle).Items();
    Step();
    EXPECT_THAT(inside, ElementsAre(FieldsAre(onTheRim, Vec3(3, 40, 4))));

    // From x = 8 the rim enemy is about 6.4 away and the far one 1 away. While the level is paused
    // the list must stay as it was, and the first step after that swaps them.
    AddTransform(world, caster, {{8, 0, 0}});
    LevelGlobalData::Instance().levelPause = true;
    Step(2);
    EXPECT_EQ(inside.at(0).monster, onTheRim);
    LevelGlobalData::Instance().levelPause = false;
    Step();
    EXPECT_THAT(inside, ElementsAre(Field(&InRangeMonster::monster, far)));
}

TEST_F(Targets, AFightLastsWhileAnEnemyIsInRangeOrASkillRuns) {
    const AutoSkillFightState& state = world.Get<AutoSkillFightState>(AddCircle());
    // Steps, then counts the enter and exit messages. The pairs expected below are for that one
    // call, not running totals.
    const auto announcedIn = [&](int frames) {
        Step(frames);
        return std::pair(Sent<TriggerParams>(EventIDs::EventTriggerEnterFight).size(),
                         Sent<TriggerParams>(EventIDs::EventTriggerExitFight).size());
    };
    EXPECT_THAT(announcedIn(30), Pair(0, 1));
    EXPECT_NEAR(state.nonFightTime, 0.5f, 1e-3f);

    const Entity enemy = Enemy({1, 0});
    EXPECT_THAT(announcedIn(30), Pair(1, 0));
    // Thirty frames of 1/60 s make 0.5 s of fighting, and entering the fight sets the idle time
    // back to 0.
    EXPECT_THAT(state, FieldsAre(FightStateType::isFighting, FloatNear(0.5f, 1e-3f), 0));
    // The skill lasts 20 frames. With the enemy gone it alone holds the fight through the first
    // 15, and the exit falls within the next 15.
    Cast({}, "duration=20");
    world.Destroy(enemy);
    EXPECT_THAT(announcedIn(15), Pair(0, 0));
    EXPECT_THAT(announcedIn(15), Pair(0, 1));
}

TEST_F(Targets, EachGroupOfUnitsKeepsOnePanelRow) {
    // The units of group 7 live one after the other, so the second must find the row the first one
    // left behind. Rows outlast their units, and the three units make two rows.
    for (const int group : {7, 7, 8}) {
        const Entity unit =
            world.Create(Minion{}, CharacterInfo{.groupID = group}, Buffer<CharacterSkillInfo>{{1}, {group}});
        Step();
        world.Destroy(unit);
    }
    const auto& rows = CharacterSkillExtensions::TryGetCharacterSkillPanelInfos(world)->skillInfos;
    ASSERT_THAT(rows, SizeIs(2));
    EXPECT_EQ(rows[1].groupID, 8);
    // The row shows the second skill of the buffer, which carries the group's number, and not
    // skill 1.
    EXPECT_EQ(rows[1].skillInfo.skillID, 8);
}

}  // namespace
}  // namespace rr
