/*
 * Checks the conditions of transitions one by one, each in a world of its own. A Duel sets a
 * monster against the keep and gives it a single transition guarded by the condition under test.
 * Each row of the table may first rearrange the scene; then one tick decides, and the next state
 * tells whether the condition held.
 */
#include "field.h"

namespace rr {
namespace {

using enum ForbidFlagType;

// A monster at the origin, whose target is the keep: its edge is 3 away.
struct Duel : Field {
    // The text goes into the "when" list as it is, so a case may hold several conditions separated
    // by commas, all of which must pass. A is state 0 and B is state 1.
    explicit Duel(const std::string& condition)
        : monster(Enemy({}, R"("A": {"transitions": [{"to": "B", "when": [)" + condition + R"(]}]}, "B": {})")) {
        Aim(monster, keep);
    }

    // Members are initialized in this order, so the keep exists before the monster. Its centre is
    // at 3.5 and its radius is 0.5, which puts the edge at 3.
    Entity keep = Keep({3.5f, 0});
    Entity monster;
};

struct Case {
    std::string condition;
    bool holds;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Left out, it
    // changes nothing.
    void (*arrange)(Duel&) = [](Duel&) {};
};

// Half a second outlasts the single tick of 1/60, so skill 1 is still cooling when the condition
// is read, while skill 2 has no time left.
void CoolOneOfTwo(Duel& d) {
    d.GiveSkills(d.monster, {1, 2});
    d.Cool(d.monster, 1, 0.5f);
    d.Cool(d.monster, 2, 0);
}

void OnWall(Duel& d, Entity character) { d.world.Set(character, OnTheWall{true}); }

// Ranges are tried on both sides of the distance of 3: a range of 3 finds the keep and 2.9 does
// not, nor does it count an enemy of the same camp on the spot. With `true` the range circle's
// list decides and the number does not: 9 fails with an empty circle, 0 passes with a monster in
// it. A monster without skills passes "All" of IsSkillCD but not "OneOf".
const Case kCases[] = {
    {R"("HasTarget")", true},
    {R"("not HasTarget")", false},
    {R"("HasTarget")", false, [](Duel& d) { d.Kill(d.keep); }},
    {R"("HasTarget")", false, [](Duel& d) { d.world.Get<SkillAgent>(d.keep).dynamicData.noSelected = true; }},
    {R"("HasTarget")", false, [](Duel& d) { d.world.Destroy(d.keep); }},
    // The first test drops the target before the second measures to it.
    {R"("not HasTarget", {"not IfTargetDistance": ["Less", 9]})", true, [](Duel& d) { d.Kill(d.keep); }},

    {R"("HasNearerTarget")", false},
    {R"("IsOutOfAutoSkillRange")", true},

    {R"({"HasEnemyInRange": 3})", true},
    {R"({"HasEnemyInRange": 2.9})", false, [](Duel& d) { d.Enemy({}); }},
    {R"({"HasEnemyInRange": 3})", false,
     [](Duel& d) {
         d.world.Set(d.keep, AggroInfo{2, 2});
     }},
    {R"({"HasEnemyInRange": 3})", false, [](Duel& d) { OnWall(d, d.keep); }},
    {R"({"HasEnemyInRange": 3})", false, [](Duel& d) { d.Forbid(d.keep, ForbidSelectedByDiffCamp); }},
    {R"({"HasEnemyInRange": 3})", false,
     [](Duel& d) { d.world.Set(d.monster, CharacterFightData{CharacterCamp::Neutral}); }},
    {R"({"HasEnemyInRange": [9, true]})", false},
    {R"({"HasEnemyInRange": [9, true]})", false, [](Duel& d) { d.GiveRangeCircle(d.monster, 9); }},
    {R"({"HasEnemyInRange": [0, true]})", true,
     [](Duel& d) { d.world.Append(d.GiveRangeCircle(d.monster, 9), InRangeMonster{}); }},

    {R"("IsSkillRunning")", false},
    {R"("IsSkillRunning")", true, [](Duel& d) { d.world.Set(d.monster, CharacterRunningSkill{1}); }},
    {R"({"IsSkillCD": "OneOf"})", false},
    {R"({"IsSkillCD": "All"})", true},
    {R"({"IsSkillCD": "OneOf"})", true, CoolOneOfTwo},
    {R"({"IsSkillCD": "All"})", false, CoolOneOfTwo},

    {R"({"PlayerDistance": ["Less", 3.1]})", true},
    {R"({"PlayerDistance": ["Less", 2.9]})", false},
    {R"({"PlayerDistance": ["Less", 9]})", false, [](Duel& d) { d.world.Remove<Player>(d.keep); }},
    {R"({"IfTargetDistance": ["Equal", 2]})", true,
     [](Duel& d) {
         // At x = 1 the keep's edge is 3.5 - 1 - 0.5 = 2 away, exactly the limit. The five
         // comparisons from here on are all tried on that boundary, where Less and Greater must
         // fail and the other three must hold.
         d.Place(d.monster, {1, 0});
     }},
    {R"({"IfTargetDistance": ["Less", 2]})", false,
     [](Duel& d) {
         d.Place(d.monster, {1, 0});
     }},
    {R"({"IfTargetDistance": ["LessEqual", 2]})", true,
     [](Duel& d) {
         d.Place(d.monster, {1, 0});
     }},
    {R"({"IfTargetDistance": ["Greater", 2]})", false,
     [](Duel& d) {
         d.Place(d.monster, {1, 0});
     }},
    {R"({"IfTargetDistance": ["GreaterEqual", 2]})", true,
     [](Duel& d) {
         d.Place(d.monster, {1, 0});
     }},
    {R"({"IfTargetDistance": ["Greater", 2]})", true},
    {R"({"IfTargetDistance": ["Greater", 2]})", false, [](Duel& d) { d.Aim(d.monster, kNullEntity); }},
    {R"({"IfDistanceZ": ["LessEqual", 2, -2]})", true,
     [](Duel& d) {
         // The monster is now 5.5 from the keep along x but level with it in z, so the case holds
         // only if x is left out.
         d.Place(d.monster, {9, 0});
     }},
    {R"({"IfDistanceZ": ["LessEqual", 2, 2.1]})", false},

    {R"("IsTargetNoSelected")", false, [](Duel& d) { d.Forbid(d.keep, ForbidSelectedBySameCamp); }},
    {R"("IsTargetNoSelected")", true, [](Duel& d) { d.Forbid(d.keep, ForbidBeAITarget); }},
    {R"("IsTargetNoSelected")", true, [](Duel& d) { OnWall(d, d.keep); }},
    {R"("IsTargetNoSelected")", false, [](Duel& d) { OnWall(d, d.keep), OnWall(d, d.monster); }},
};

TEST(FSMConditions, HoldExactlyWhenTheyShould) {
    for (const Case& test : kCases) {
        Duel duel(test.condition);
        test.arrange(duel);
        duel.Tick();
        // The tick chooses the state but does not enter it yet, so the next state is read, not the
        // current one. Iterating by reference matters: the case number comes from the row's
        // address within the table.
        EXPECT_EQ(duel.NextState(duel.monster) == 1, test.holds) << "case " << &test - kCases << ": " << test.condition;
    }
}

}  // namespace
}  // namespace rr
