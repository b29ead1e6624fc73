// The campaign's areas and bunker do what its tips say. They act through the keep's triggers and a shared skill.
#include <gmock/gmock.h>

#include "engine/ecs/transform.h"
#include "support/authored_entities.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"

namespace rr {
namespace {

// Each case reads the attribute before, during and after its area. The value before is taken anew,
// because health lost in one case is not given back.
TEST(Terrain, AnAreaChangesWhoeverIsInsideUntilItIsLeft) {
    Battle battle({.tables = [](TestTables& tables) {
        for (const char* id : {"id=101", "id=1001"}) {
            tables.Put<ExcelLevelSpawn>(std::string(id) + " fsmID=0 defaultStateID=-1");
        }
    }});
    const Entity slime = battle.Spawn(1001, {8, 1});
    const Entity turret = battle.AddUnit(101);

    const struct {
        std::string area;
        Entity victim;
        AtbType attribute;
        bool rises;
    } cases[] = {
        {R"("id": 1, "flag": "Enemy")", slime, AtbType::MoveSpeed, false},
        {R"("id": 2, "flag": "Enemy")", slime, AtbType::MoveSpeed, true},
        {R"("id": 3, "flag": "Enemy")", slime, AtbType::Hp, false},
        {R"("id": 4, "flag": "Friend")", turret, AtbType::AttackDamage, true},
    };
    for (const auto& [fields, victim, attribute, rises] : cases) {
        SCOPED_TRACE(fields);
        const int64_t before = battle.Atb(victim, attribute);
        const Entity area = LoadAuthored(battle.GetWorld(), R"({"PolygonAreaAuthoring": {)" + fields + R"(,
            "points": [[-20, 0, -20], [20, 0, -20], [20, 0, 20], [-20, 0, 20]]}})");
        // The square spans 40 units each way, so both the slime and the turret are inside without
        // moving.
        battle.RunFrames(8);
        const int64_t inside = battle.Atb(victim, attribute);
        EXPECT_TRUE(rises ? inside > before : inside < before);

        // Moving the area away makes its victim leave. At x = 100 the square covers 80 to 120.
        battle.Get<LocalTransform>(area).position.x = 100;
        battle.Run(1s);
        // Speed and attack return to their old values. Lost health stays lost, but a second later
        // it has not fallen further either.
        EXPECT_EQ(battle.Atb(victim, attribute), attribute == AtbType::Hp ? inside : before);
    }
}

TEST(Terrain, ABunkerDoublesItsTurretsAttackForGood) {
    Battle battle;
    const Entity turret = battle.AddUnit(101);
    battle.RunFrames(2);
    const int64_t before = battle.Atb(turret, AtbType::AttackDamage);
    const Entity bunker = LoadAuthored(battle.GetWorld(), R"({"BunkerAuthoring": {"radius": 0.7}})");
    battle.Get<LocalTransform>(bunker).position = battle.Position(turret);
    battle.Run(3s);
    // The turret is still in the bunker after three seconds, and exactly double shows that the
    // bonus was applied once and does not stack.
    EXPECT_EQ(battle.Atb(turret, AtbType::AttackDamage), 2 * before);
}

}  // namespace
}  // namespace rr
