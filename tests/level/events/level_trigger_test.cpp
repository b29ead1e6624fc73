/*
 * Judges level triggers one at a time, with no level running: a trigger is read from JSON, judged
 * for a given moment, and the verdict says whether the event runs and whether it is finished. The
 * triggers about deaths take their facts from the default world, which a test has to fill first.
 */
#include "level/events/level_trigger.h"

#include <gmock/gmock.h>

#include "characters/character_life.h"
#include "characters/character_rosters.h"
#include "engine/ecs/ecs.h"
#include "engine/io/json_fields.h"

namespace rr {
namespace {

using namespace testing;

TriggerVerdict Judge(const char* trigger, LevelMoment moment = {}) {
    return JudgeLevelTrigger(JsonReader().Read<LevelTrigger>(Json::Parse(trigger)), moment);
}

TEST(LevelTrigger, TimesAndLoopsRunOnTheirExactFramesUnlessTheClockIsStopped) {
    // Times become frames at 60 a second with the fraction dropped: 2.51 s is 150.6, so frame 150.
    // The first Loop runs every 30 frames from 120 and finishes at 181 (3.02 s) without a run
    // there. An interval of 0 runs on each frame, and a Loop that ends before it starts finishes
    // at its end, frame 60.
    const struct {
        const char* trigger;
        std::vector<int> runs;
        int finishes;
    } cases[] = {
        {R"({"Time": 2.51})", {150}, 150},
        {R"({"Loop": [2, 0.5, 3.02]})", {120, 150, 180}, 181},
        {R"({"Loop": [5, 0, 5.04]})", {300, 301, 302}, 302},
        {R"({"Loop": [2, 1, 1]})", {}, 60},
    };
    for (const auto& [trigger, runs, finishes] : cases) {
        std::vector<int> ran;
        int frame = 0;
        for (; frame < 400; ++frame) {
            // The second field stops the clock; the same frame must then neither run nor finish.
            ASSERT_THAT(Judge(trigger, {frame, true}), FieldsAre(false, false));
            const TriggerVerdict verdict = Judge(trigger, {frame});
            if (verdict.runs) ran.push_back(frame);
            if (verdict.finished) break;
        }
        EXPECT_EQ(ran, runs) << trigger;
        EXPECT_EQ(frame, finishes) << trigger;
    }
    EXPECT_THROW(Judge("9"), std::out_of_range);
}

TEST(LevelTrigger, DeathsAreJudgedBySpawnID) {
    World world;
    world.MakeDefault();
    // Spawn ID 7 covers the indices 1 and 2, of which only 2 is dead, and that is enough for 7 to
    // count as dead.
    world.Create(SpawnIDToIndex{{{7, {1, 2}}, {8, {3}}}}, DeadEntityIndices{{2}});

    const std::pair<const char*, bool> cases[] = {
        {R"({"ChaDeadOr": [8, 7]})", true},   {R"({"ChaDeadOr": [8]})", false}, {R"({"ChaDeadOr": []})", false},
        {R"({"ChaDeadAnd": [7, 9]})", false}, {R"({"ChaDeadAnd": [7]})", true}, {R"({"ChaDeadAnd": []})", true},
    };
    for (const auto& [trigger, runs] : cases) EXPECT_EQ(Judge(trigger).runs, runs) << trigger;
}

TEST(LevelTrigger, KillAllWaitsForTheLastBatchAndCountsOnlyEnemiesOfNote) {
    World world;
    world.MakeDefault();
    const auto add = [&](CharacterType type) {
        return world.Create(Monster{}, CharacterTypeInfo{type}, CharacterStatus{});
    };
    const Entity unit = add(CharacterType::Minion);
    add(CharacterType::Summon);
    // The last batch is due at 30 s, which is frame 1800, so one frame earlier an empty field does
    // not count as a victory.
    EXPECT_FALSE(Judge(R"("KillAll")", {1799, false, 30}).runs);
    EXPECT_TRUE(Judge(R"("KillAll")", {1800, false, 30}).runs);

    for (const CharacterType type : {CharacterType::Monster, CharacterType::Elite, CharacterType::Boss}) {
        const Entity enemy = add(type);
        EXPECT_FALSE(Judge(R"("KillAll")").runs);
        // Marking each enemy dead before the next is added lets every type block the trigger by
        // itself.
        world.Set(enemy, CharacterStatus{CharacterStatusType::Dead});
        EXPECT_TRUE(Judge(R"("KillAll")").runs);
    }

    std::vector<Entity>& units = world.Add<MinionEntities>(world.Create())->minionEntities;
    EXPECT_FALSE(Judge(R"("AllMinionDeath")").runs) << "there is no unit at all";
    units = {unit};
    EXPECT_FALSE(Judge(R"("AllMinionDeath")").runs);
    world.Set(unit, CharacterStatus{CharacterStatusType::Dead});
    EXPECT_TRUE(Judge(R"("AllMinionDeath")").runs);
}

}  // namespace
}  // namespace rr
