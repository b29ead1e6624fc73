/*
 * Checks trigger conditions against one small world that a table of cases shares. Each case is a
 * shorthand row: it is expanded to the table's column names, stored under a fresh id, turned into
 * a condition and evaluated for the same event, whose source is an area and whose target carries
 * the trigger. The error log is compared last, so it covers the whole run.
 */
#include "triggers/trigger_conditions.h"

#include <gmock/gmock.h>

#include "characters/attributes/character_atb_tree.h"
#include "characters/character.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "level/scene/polygon_area_messages.h"
#include "support/shared_data.h"
#include "support/test_tables.h"
#include "tables/rows/trigger_rows.h"

namespace rr {
namespace {

// "N1=a I2=3" in the table's own column names.
std::string Cells(std::string_view brief) {
    std::string cells;
    for (const char c : brief) cells += c == 'N' ? "triggerDataName" : c == 'I' ? "triggerDataInt" : std::string(1, c);
    return cells;
}

TEST(TriggerConditions, MeasureThePartiesOfTheEvent) {
    const FreshSharedData shared;
    for (const char* name : {"", "x", "y"}) BlackboardSharedData::Instance().Add(name);
    LogCapture log;
    TestTables tables;
    World world;

    CharacterAtbTree halfHealth;
    halfHealth.AddNode(500, false);
    halfHealth.AddNode(1000, false);
    Blackboard carriersVariables, triggersVariables;
    // One name holds an int, a float and a bool side by side: the cases of type 7 still find 4
    // after the two later writes.
    carriersVariables.Set("x", 4);
    carriersVariables.Set("x", 1.2344f);
    carriersVariables.Set("x", true);
    triggersVariables.Set("y", 500);
    const Entity carrier = world.Create(halfHealth, carriersVariables, CharacterInfo{.index = 7}, CreateTime{2},
                                        LocalTransform{{3, 9, 4}}, Buffer<CharacterStateGroup>{{.id = 1}});
    const Entity area = world.Create(PolygonAreaID{6}, LocalTransform{});
    const Entity trigger = world.Create(TriggerOwner{carrier}, triggersVariables);

    const AsyncChaStates queued{{{7, {.id = 2, .owner = carrier}}, {8, {.id = 3}}}};
    CommandBuffer commands(world);
    TriggerHandle handle{
        .world = world, .ecb = commands, .elapsedTime = 8, .random = Random(1), .asyncChaStates = queued};
    const WorkingBlackboard variables(world, trigger, {.src = area, .target = carrier});

    // The leading number is the triggerType. Carrier and area are 5 apart on the ground, between
    // the limits 4900 and 5100 of type 3; counting the height of 9 would give over 10. The age is
    // 8 - 2 = 6, between 5900 and 6100. In type 6 a queued state such as 2 already counts as held,
    // and I2=1 inverts the answer, yet naming no party fails even then.
    const std::pair<std::string, bool> cases[] = {
        {"1 N1=触发目标 N2=触发器携带者", true},
        {"1 N1=触发来源 N2=触发器携带者", false},
        {"1 N1=触发来源 N2=触发器携带者 I3=1", true},
        {"1 N1=触发来源 N2=触发器携带者 I3=2", false},
        {"2 N1=触发目标 I2=1 I3=5 I4=1000", true},
        {"2 N1=触发目标 I2=1 I3=4 I4=1000", false},
        {"2 N1=触发目标 N4=y I4=1", true},
        {"2 N1=触发来源 I3=1 I4=1", false},
        {"3 N1=触发目标 N2=触发来源 I3=2 I4=5100", true},
        {"3 N1=触发目标 N2=触发来源 I3=2 I4=4900", false},
        {"3 N1=触发目标 N2=y I3=4", false},
        {"4 N1=触发目标 I2=4 I3=5900", true},
        {"4 N1=触发目标 I2=4 I3=6100", false},
        {"5 I1=7 I2=7 I4=7", true},
        {"5 I1=10 I2=20 I3=2 I4=10", false},
        {"5 I1=7 I2=7 I3=6 I4=7", false},
        {"6 N1=触发目标 I3=1", true},
        {"6 N1=触发目标 I2=1 I3=2", false},
        {"6 N1=触发目标 I2=1 I3=3", true},
        {"6 N1=触发来源 I2=1 I3=1", true},
        {"6 I2=1 I3=1", false},
        {"7 N1=触发目标 N2=x I4=4", true},
        {"7 N1=触发目标 N2=x I2=1 I4=1234", true},
        {"7 N1=触发目标 N2=x I2=2 I4=0", false},
        {"7 N1=触发目标 N2=y I3=1 I4=1", false},
        {"8 N1=触发来源 I2=6", true},
        {"8 N1=触发来源 I1=1 I2=6", false},
        {"8 N1=触发目标 I1=1 I2=6", false},
        {"9 N1=触发目标 I3=3 I4=50000", true},
        {"9 N1=触发目标 I3=3 I4=49000", false},
    };
    int id = 0;
    for (const auto& [brief, holds] : cases) {
        tables.Put<ExcelTriggerCondition>(fmt::format("id={} triggerType={}", ++id, Cells(brief)));
        const TriggerCondition condition = MakeTriggerCondition(*ExcelTriggerCondition::Find(id));
        EXPECT_EQ(condition.member->ConditionFunction(variables, handle), holds) << brief;
    }
    // Just one error in the whole run: 'y' holds a number, which gives no place to measure to. A
    // party that merely lacks a component, as the area lacks attributes, is judged silently.
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("'y' has no position")));
}

}  // namespace
}  // namespace rr
