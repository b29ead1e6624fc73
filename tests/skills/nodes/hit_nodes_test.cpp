/*
 * Checks which entities the hit nodes select, in what order, and what their nested events do. A
 * node is written as a string of cells, where a later cell overrides an earlier one with the same
 * key; that is how tests vary kCircle. Lengths are in thousandths. A hit raises the event number
 * given by the node, and nodes with "on=4 t1=N" run for it with $hit set to the struck entity.
 * Victims uses a type=28 node as a probe, since its message carries that entity back to the test.
 */
#include "../skill_bench.h"
#include "engine/math/geometry.h"
#include "engine/math/rotation.h"
#include "level/scene/minion_position.h"
#include "skills/hits/hit_area.h"
#include "triggers/character_state.h"

namespace rr {
namespace {

using namespace testing;
using enum ForbidFlagType;

// Everyone, round the caster.
const std::string kAround = "type=1 n1=$owner i5=1 i7=1 i8=-1 ";
const std::string kCircle = kAround + "i1=4 i2=5000 ";

// Turns a hit node into a list of victims. Reported reads the messages of the probe node, so it
// also serves tests that launch or cast their own events with such a node.
class HitNodes : public SkillBench {
protected:
    // Whom the node hits, in order.
    std::vector<Entity> Victims(const std::string& node, const std::string& cells = "") {
        // The probe listens to event 1, so the node under test must raise 1. A node that raises
        // another number gives an empty list even if it hits.
        Cast({node, "on=4 t1=1 type=28 n1=$hit", "on=4 t1=2 type=23 i1=1"}, cells);
        return Reported();
    }
    std::vector<Entity> Reported() { return Sent<Entity>(EventIDs::EventRemoveTrigger); }
};

TEST_F(HitNodes, ShapesCoverWhatTheirSizesSay) {
    // Ground position 2 units from the caster, measured from its facing, which the test turns to
    // 90 degrees.
    const auto bearing = [](float degrees) { return ToGround(Yaw(90 + degrees) * Vec3(0, 0, 2)); };
    // 4 long and 2 wide, starting at the caster. The target's radius widens it straight outward
    // without rounding corners: (4.45, -1.45) is about 0.64 from the corner, yet a radius of 0.5
    // is hit. With i9=2000 the rectangle moves back by 2.
    const std::string rect = "i1=3 i2=4000 i3=2000";
    // For the sector, i3 is the angle to either side of the facing, so 45 takes a target at 44 and
    // refuses one at -46. A radius of 1 doesn't widen that angle. For the circle, reach is radius
    // plus target radius, with the limit of 1.5 included.
    const std::tuple<std::string, Vec2, float, bool> cases[] = {
        {"i1=4 i2=1000", {0, 1.5f}, 0.5f, true},
        {"i1=4 i2=1000", {0, 1.5001f}, 0.5f, false},
        {"i1=2 i2=3000 i3=45", bearing(44), 0, true},
        {"i1=2 i2=3000 i3=45", bearing(-46), 1, false},
        {"i1=2 i2=3000 i3=180", {-2, 0}, 0, true},
        {"i1=2 i2=3000 i3=270", {-2, 0}, 0, true},
        {"i1=2 i2=3000 i3=180", {3.1f, 0}, 0, false},
        {"i1=2 i2=3000 i3=89", {0, 0}, 0, false},
        {rect, {3.99f, 0.99f}, 0, true},
        {rect, {4.45f, -1.45f}, 0.5f, true},
        {rect, {2, 1.1f}, 0, false},
        {rect, {-0.1f, 0}, 0, false},
        {rect + " i9=2000", {-1.9f, 0}, 0, true},
        {"i1=9 i2=9000", {0, 0}, 1, false},
    };
    world.Get<LocalTransform>(caster).rotation = Yaw(90);
    for (const auto& [shape, place, radius, isHit] : cases) {
        const Entity enemy = Enemy(place, radius);
        EXPECT_EQ(Victims(kAround + shape).size(), isHit) << shape << " at " << place.x << ", " << place.y;
        // Leaves one enemy per case, so the number of victims can be compared with the bool.
        world.Destroy(enemy);
    }
}

// Reach has to be an upper bound of Touches for any shape, direction and offset. If it were too
// small, a search narrowed by Reach would lose targets that Touches accepts. The fixed seed makes
// a failing iteration repeatable.
TEST(HitArea, TouchesNobodyBeyondItsReach) {
    Random random(7);
    const auto point = [&](float size) { return Vec2{random.NextFloat(-size, size), random.NextFloat(-size, size)}; };
    for (int i = 0; i < 50'000; ++i) {
        const HitArea area{static_cast<Hit_Shape>(random.NextInt(2, 5)),
                           point(1),
                           NormalizeSafe(point(1)) * random.NextFloat(),
                           random.NextFloat(0, 2),
                           random.NextInt(180),
                           random.NextFloat(0, 3),
                           random.NextFloat(0, 3),
                           point(3)};
        const Vec2 target = point(6);
        const float radius = random.NextFloat(0, 2);
        ASSERT_FALSE(area.Touches(target, radius) && glm::distance(target, area.srcPosition) > area.Reach(radius)) << i;
    }
}

TEST_F(HitNodes, FiltersRuleTargetsOut) {
    // Distances run against creation order, so the expected lists also show that unlimited hits
    // come in creation order and not by nearness.
    const Entity plain = Enemy({0, 4}), flyer = Enemy({0, 3}), walled = Enemy({0, 2}), fireproof = Enemy({0, 1});
    const Entity ally = Add(CharacterCamp::Friend, {1, 0});
    world.Set(flyer, SpaceLocation{SpaceType::Sky});
    world.Set(walled, OnTheWall{true});
    world.Get<SkillAgent>(fireproof).hitFilter = SkillHitFilterType::Fire;
    // These three stand inside the circle, so nothing but their flags keeps them out of the lists
    // below.
    Forbid(Enemy({0, 0}), ForbidSelected);
    Forbid(Enemy({0, 0}), ForbidSelectedByDiffCamp);
    Forbid(Add(CharacterCamp::Friend, {0, 0}), ForbidSelectedBySameCamp);
    const struct {
        int targetType;
        std::string node, skill;
        std::vector<Entity> victims;
    } cases[] = {
        {0, "", "", {plain, flyer, fireproof}},
        {0, "eventLongParam1=6", "", {plain, flyer}},
        {0, "", "skillTrait=1", {plain, flyer, walled, fireproof}},
        {0, "", "tlValue=1", {flyer}},
        {0, "", "tlValue=2", {plain, fireproof}},
        {1, "", "", {caster, ally}},
        {2, "", "", {caster, ally}},
        {3, "", "", {caster}},
    };
    for (const auto& [type, node, skill, victims] : cases) {
        EXPECT_EQ(Victims(fmt::format("{}i6={} {}", kCircle, type, node), skill), victims) << type << node << skill;
        // The conditional node must apply the same filters. Its limit of 9 exceeds the number of
        // candidates, so it drops nobody by itself.
        EXPECT_EQ(Victims(fmt::format("type=20 n1=$owner i2=1 i3=5000 i4=9 i5={} {}", type, node), skill), victims)
            << "conditional " << type << node << skill;
    }

    // With i5=0 the node considers just the chosen target. That skips the tlValue filter, so the
    // flyer is hit, but the wall, camp and range checks still apply.
    for (const auto& [one, isHit] : {std::pair(flyer, true), {walled, false}, {ally, false}, {Enemy({6, 0}), false}}) {
        target = one;
        EXPECT_EQ(Victims(kCircle + "i5=0", "tlValue=2").size(), isHit);
    }
    // Camps are judged from the caster's side: once an enemy casts, the ally becomes a victim.
    caster = plain;
    EXPECT_THAT(Victims(kCircle), Contains(ally));
}

TEST_F(HitNodes, ALimitedHitPicksFromAShuffleUnlessItIsDynamic) {
    std::vector<Entity> order;
    for (int z = 4; z >= 0; --z) order.push_back(Enemy({0, z}));
    EXPECT_THAT(Victims(kCircle + "i8=0"), IsEmpty());
    // With i3=1 the limit takes the first two in creation order, without a shuffle.
    EXPECT_THAT(Victims(kCircle + "i8=2 i3=1"), ElementsAre(order[0], order[1]));

    const auto victims = Victims(kCircle + "i8=2");
    // Repeats the node's shuffle with the same seed, draw bound and order of swaps. The world must
    // not step between the cast and this line, as the seed is the elapsed time.
    Random random = Random::ForUpdate(static_cast<float>(world.Time().elapsedTime));
    for (Entity& entity : order) std::swap(entity, order[random.NextInt(4)]);
    EXPECT_THAT(victims, ElementsAre(order[0], order[1]));
}

TEST_F(HitNodes, APiercingShotHitsEachTargetOnceAtAnyFrameRate) {
    aim = {30, 0, 0};
    for (const float rate : {60, 20}) {
        // At a speed of 40 the shot moves about 0.67 per update at 60 updates a second and 2 at
        // 20. Shot and enemy touch over a stretch of 1 at most, so at 20 the path between two
        // positions has to be tested, not just its ends.
        frameSeconds = 1 / rate;
        const std::array enemies = {Enemy({2, 0}, 0.3f), Enemy({4.5f, 0.1f}, 0.3f), Enemy({7.5f, 0}, 0.3f)};
        Launch({"on=3 t2=1 t3=-1 type=1 n1=$self i1=4 i2=200 i3=1 i5=1 i7=1 i8=-1", kHurtOnHit},
               "duration=20 initDir=4 moveType=4 moveParam1=40000 trait=16");
        Step(30);
        for (const Entity enemy : enemies) {
            EXPECT_EQ(Lost(enemy), kAttack) << rate;
            world.Destroy(enemy);
        }
    }
}

TEST_F(HitNodes, OnlyTheSameEventSkipsATargetWithinOneUpdate) {
    // The enemy serves the first two nodes, and the friend on the wall serves the type=11 node.
    Enemy({1, 0});
    world.Set(Add(CharacterCamp::Friend, {2, 0}), OnTheWall{true});
    for (const std::string& node : Events{kCircle, "type=20 n1=$owner i2=1 i3=5000 i4=9", "type=11 i2=9 i4=1"}) {
        const std::string loop = "on=3 t1=1 t2=1 t3=-1 " + node;
        frameSeconds = 0.1f;
        // Two identical loops hit the same target. Within an update a loop skips whom it has
        // already hit, but the loops don't share that memory, so two reports remain.
        Launch({loop, loop, "on=4 t1=1 type=28 n1=$hit"}, "trait=16");
        Step(3);
        EXPECT_THAT(Reported(), SizeIs(2)) << node;
    }
}

TEST_F(HitNodes, AShotThatIsDestroyedOnHitHitsOneAndRunsNoEndEvents) {
    const Entity first = Enemy({0, 2}), second = Enemy({0, 1});
    // The enemy created first is taken although the other is nearer. Destruction on hit then
    // bypasses the on=2 event, so the probe in it stays silent.
    const Entity shot = Launch({kCircle, kHurtOnHit, "on=2 type=28 n1=$owner"}, "trait=2");
    Step(2);
    EXPECT_EQ(Lost(first), kAttack);
    EXPECT_EQ(Lost(second), 0);
    EXPECT_FALSE(world.Exists(shot));
    EXPECT_THAT(Reported(), IsEmpty());
}

TEST_F(HitNodes, ANestedHitClearsTheHitTargetAndAnEndlessOneIsAbandoned) {
    const Entity enemy = Enemy({0, 2});
    // The second hurt node finds no $hit, because the nested hit before it has cleared it.
    // Otherwise the enemy would lose twice kAttack.
    Cast({kCircle, kHurtOnHit, "on=4 t1=1 " + kCircle + "i7=2", kHurtOnHit});
    EXPECT_EQ(Lost(enemy), kAttack);

    Enemy({0, 1});
    // Event 1 raises itself. At depth 32 the whole chain is dropped instead of going back to the
    // second enemy at each level, hence 32 counts and one complaint. The separate hit with i7=3
    // still runs and reports both enemies.
    const Entity run = Cast({kCircle, std::string("on=4 t1=1 ") + kCount, "on=4 t1=1 " + kCircle, kCircle + "i7=3",
                             "on=4 t1=3 type=28 n1=$hit"});
    EXPECT_EQ(Var<int>(run, "n"), 32);
    EXPECT_THAT(Complaints(), ElementsAre(HasSubstr("nest more than 32")));
    EXPECT_THAT(Reported(), SizeIs(2));
}

TEST_F(HitNodes, AHitWithoutAPlaceIsReported) {
    Cast({kCircle + "n1=$self", "type=20 n1=$self", "type=20 n1=$target"});
    // The area hit's complaint includes the blackboard, while the conditional one ends after the
    // skill.
    EXPECT_THAT(Complaints(),
                ElementsAre(StartsWith("Could not find translation or direction in Skill(1). Blackboard: "),
                            "Could not find translation or direction in Skill(1)"));
}

TEST_F(HitNodes, AnInvulnerableTargetStillTakesHealsAndStates) {
    const Entity enemy = Enemy({1, 0});
    Atbs(enemy).SetAtb(AtbType::FireResistance, 50);
    const Events events = {kCircle,
                           "on=4 t1=1 type=2 i1=1 i2=100 i3=20 i4=10 i5=1 i6=10",
                           "on=4 t1=1 type=2 i1=2 i2=1 i3=5",
                           "on=4 t1=1 type=2 i1=3 i2=77",
                           "on=4 t1=1 type=3 n1=hits",
                           "type=2 i1=1"};
    EXPECT_EQ(Var<int>(Cast(events), "hits"), 0);
    // A loss of 160 and a heal of 15. The last node runs outside a hit event, has no $hit and
    // changes nothing.
    EXPECT_EQ(Lost(enemy), 160 - 15);
    Forbid(enemy, ForbidHurt);
    Cast(events);
    // ForbidHurt stops the second 160 but not the second heal. State 77 is queued once per cast,
    // without merging.
    EXPECT_EQ(Lost(enemy), 160 - 30);
    EXPECT_THAT(world.Singleton<AsyncChaStates>()->addChaStates,
                AllOf(SizeIs(2), Each(Pair(IndexOf(enemy), FieldsAre(77, IndexOf(caster), enemy, caster, 0)))));
}

TEST_F(HitNodes, AConditionalHitPrefersTheHealthiestInside) {
    const Entity weak = Enemy({0, 2}), strong = Enemy({0, 1});
    Atbs(weak).SetAtb(AtbType::Hp, 1);
    // The healthiest of the three stands outside the radius of 5, so range must be checked before
    // health is ranked.
    Atbs(Enemy({9, 0})).SetAtb(AtbType::Hp, 9999);
    EXPECT_THAT(Victims("type=20 n1=$owner i2=1 i3=5000 i4=1"), ElementsAre(strong));
    EXPECT_THAT(Victims("type=20 n1=$owner i2=1 i3=5000 i4=1 i6=1"), ElementsAre(weak));
}

TEST_F(HitNodes, AWallHitReachesOnlyFriendsOnTheWall) {
    // Far outside the ranges used elsewhere, since a wall hit has no distance limit.
    const Entity a = Add(CharacterCamp::Friend, {50, 0}), b = Add(CharacterCamp::Friend, {60, 0});
    for (const Entity entity : {a, b, Enemy({1, 0})}) world.Set(entity, OnTheWall{true});
    EXPECT_THAT(Victims("type=11 i2=9 i4=1"), ElementsAre(a, b));
    EXPECT_THAT(Victims("type=11 i1=1 i2=1 i4=1"), ElementsAre(b));  // two always trade places
}

TEST_F(HitNodes, APositionHitPicksThePointsThemselves) {
    const auto point = [&](int id, Entity occupant, int marker) {
        return world.Create(MinionPositionID{id}, MinionPositionOccupied{occupant}, MinionPositionSpawnID{marker});
    };
    // The points are the victims, whether occupied or not. With i1=1 those with a marker other
    // than -1 remain, with i1=2 the occupied ones and with i1=3 the free ones.
    const Entity a = point(5, {}, -1), b = point(5, caster, 1), c = point(6, {}, 2), d = point(7, caster, -1);
    const std::pair<std::string, std::vector<Entity>> cases[] = {
        {"i1=0", {a, b, c, d}}, {"i1=1", {b, c}},      {"i1=2", {b, d}},      {"i1=3", {a, c}},
        {"i1=4", {}},           {"i2=1 i3=2", {b, d}}, {"i2=2 i5=5", {a, b}}, {"i2=2 i5=5 i3=1", {a}},
    };
    // Cells are appended last so that a case can replace the default limit i3=9: id 5 matches a
    // and b, and i3=1 keeps a.
    for (const auto& [cells, points] : cases) {
        EXPECT_THAT(Victims("type=13 i3=9 i4=1 " + cells), UnorderedElementsAreArray(points)) << cells;
    }
}

}  // namespace
}  // namespace rr
