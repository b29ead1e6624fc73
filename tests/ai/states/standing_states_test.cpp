/*
 * Runs single states of a state machine in a small test world and checks when they may be left,
 * what they set, whom they aim at and which casts they request. A test fills a Field with a keep,
 * units and monsters, writes the monster's state as JSON, ticks, and reads the target, the
 * attributes, the requests or the log. What a state depends on, such as cooldowns, an aim or a
 * range circle, must be in place before the tick that is to see it.
 */
#include "../field.h"
#include "characters/attributes/character_atb_tree.h"
#include "engine/math/random.h"
#include "tables/rows/skill_rows.h"

namespace rr {
namespace {

using namespace testing;

TEST(StandingStates, MayBeLeftAfterTheirOwnNumberOfTicks) {
    // Caps the count, so a state that still may not be left after 10 ticks passes for one that
    // never lets go by itself. The check comes before each tick: an expected 1 means not at the
    // start but after one tick, and a Wait of 3 takes 4.
    constexpr int kNever = 10;
    const std::pair<std::string, int> cases[] = {{R"("None")", 1},
                                                 {R"("Wait")", 1},
                                                 {R"({"Wait": 3})", 4},
                                                 {R"("SetAtb")", 1},
                                                 {R"("CastSkill")", kNever},
                                                 {R"("FSMAction")", kNever},
                                                 {R"("BlackboardIncrement")", kNever},
                                                 {R"("SetMinionMoveType")", kNever}};
    for (const auto& [state, expected] : cases) {
        Field field;
        const Entity monster = field.Doing(state);
        int ticks = 0;
        for (; ticks < kNever && !field.MayLeave(monster); ++ticks) field.Tick();
        EXPECT_EQ(ticks, expected) << state;
    }
}

TEST(SetAtbState, SetsTheAttributeOnceAndWhatItFeedsFollows) {
    Field field;
    const Entity monster = field.Doing(R"({"SetAtb": ["MaxHp", 700]})");
    CharacterAtbTree& tree = *field.world.Add<CharacterAtbTree>(monster);
    tree.AddNode(0, false);
    tree.AddNode(0, false);
    tree.Link(AtbType::MaxHp, AtbType::Hp);
    field.Tick();
    EXPECT_EQ(tree.GetAtb(AtbType::Hp), 700);
    tree.SetAtb(AtbType::MaxHp, 1);
    // If the state wrote its value in every tick, this one would put 700 back over the 1.
    field.Tick();
    EXPECT_EQ(tree.GetAtb(AtbType::MaxHp), 1);
}

TEST(SearchTargetState, PicksTheNearestEdgeThatItsRangeAndHeightAllow) {
    Field field;
    const Entity keep = field.Keep({20, 0});
    field.world.Set(field.Friend({1, 0}), AggroInfo{1, 1});
    const Entity flyer = field.Friend({0, 2.5f});
    // The next unit is just as far away on the other side. The one made first is expected to win
    // the tie.
    const Entity walker = field.Friend({5.5f, 0});
    field.Friend({-5.5f, 0});
    const Entity burrower = field.Friend({0, -9});
    field.world.Set(flyer, SpaceLocation{SpaceType::Sky});
    field.world.Set(burrower, SpaceLocation{SpaceType::Underfoot});

    const auto finds = [&](const std::string& search) {
        // Every search gets a new monster that already aims at the keep, so kNullEntity below
        // means that the search cleared the target, not that none was ever set.
        const Entity monster = field.Doing(R"({"SearchTarget": )" + search + "}");
        field.GiveRangeCircle(monster, 3);
        field.Aim(monster, keep);
        field.Tick();
        return field.Target(monster);
    };
    EXPECT_EQ(finds(R"("NearestEnemy")"), flyer);
    // The walker's centre is 5.5 away, yet a range of 5.1 finds it and 5 does not, since the range
    // is measured to the near edge of its body.
    EXPECT_EQ(finds(R"(["NearestEnemy", true, 5.1, "GroundOnly"])"), walker);
    EXPECT_EQ(finds(R"(["NearestEnemy", true, 5, "GroundOnly"])"), kNullEntity);
    EXPECT_EQ(finds(R"("NearestAutoSkillRangeEnemy")"), flyer);
    EXPECT_EQ(finds(R"(["NearestAutoSkillRangeEnemy", false, 9, "GroundOnly"])"), kNullEntity);

    // At distance 9 a radius of 8 brings the burrower's edge to 1, nearer than the flyer's.
    // SkyOnly therefore lets Underfoot through.
    field.world.Get<SkillAgent>(burrower).radius = 8;
    EXPECT_EQ(finds(R"(["NearestEnemy", false, 0, "SkyOnly"])"), burrower);
    field.world.Set(keep, AggroInfo{0, 0});
    EXPECT_EQ(finds(R"("Player")"), keep);
}

// The nearest search asks its blackboard for the range under the empty name, whether or not the range restricts it,
// once its owner has shown that it can search. The game registers no such name, so each asking says so.
TEST(SearchTargetState, TheNearestSearchLooksItsRangeUpEvenWhenItIsNotRestricted) {
    const struct {
        const char* search;
        CharacterCamp camp;
        bool asks;
    } cases[] = {{R"("NearestEnemy")", CharacterCamp::Enemy, true},
                 {R"(["NearestEnemy", true, 5])", CharacterCamp::Enemy, true},
                 {R"("NearestEnemy")", CharacterCamp::Neutral, false},
                 {R"(["RandomEnemy", true, 5])", CharacterCamp::Enemy, false}};
    for (const auto& [search, camp, asks] : cases) {
        Field field;
        BlackboardSharedData::Instance() = BlackboardSharedData();  // forgets the empty name that the field knows
        field.Friend({1, 0});
        field.Add(camp, {}, fmt::format(R"("A": {{"state": {{"SearchTarget": {}}}}})", search));
        field.log.Take();
        field.Tick();
        EXPECT_EQ(field.log.Warnings().size(), asks ? 1 : 0) << search << " of camp " << EnumName(camp);
    }
}

TEST(SearchTargetState, DrawsAmongTheEligibleWithTheSecondsGenerator) {
    Field field;
    field.Forbid(field.Friend({}), ForbidFlagType::ForbidBeAITarget);
    const Entity eligible[] = {field.Friend({9, 0}), field.Friend({9, 1}), field.Friend({9, 2})};
    std::vector<Entity> monsters(8);
    // The eligible units stand 9 or more away although the range says 1, so this state's random
    // search does not apply it. The eight monsters draw in turn from one generator, which is why
    // the loop below draws once for each in order of creation. A fresh generator per monster would
    // send them all to the same unit.
    for (Entity& monster : monsters) monster = field.Doing(R"({"SearchTarget": ["RandomEnemy", true, 1]})");
    field.Tick(1, 2.5f);
    Random random(1002);
    for (const Entity monster : monsters) EXPECT_EQ(field.Target(monster), eligible[random.NextInt(3)]);
}

TEST(SearchTargetState, ANeutralFindsNobodyAndAMissingCircleLeavesTheTarget) {
    Field field;
    const Entity unit = field.Friend({});
    const Entity monster = field.Doing(R"({"SearchTarget": "NearestAutoSkillRangeEnemy"})");
    const Entity neutral = field.Add(CharacterCamp::Neutral, {}, R"("A": {"state": {"SearchTarget": "NearestEnemy"}})");
    field.Aim(monster, unit);
    field.Aim(neutral, unit);
    field.Tick();
    EXPECT_EQ(field.Target(neutral), kNullEntity);
    EXPECT_EQ(field.Target(monster), unit);
    EXPECT_THAT(field.log.Errors(), ElementsAre(HasSubstr("Could not find AutoSkillRangeEntity on")));
}

TEST(CastSkillState, WaitsForARunningSkillThenCastsTheFirstReadyOneAndWaitsForThat) {
    Field field;
    const Entity keep = field.Keep({});
    const Entity monster = field.Doing(R"("CastSkill")");
    // Skill 1 is cast by hand and is passed over, 2 still has 1 left on its cooldown, and 3 comes
    // before 4, so 3 is the one to expect.
    field.world.Append(monster, CharacterSkillInfo{1, SkillCastType::ManualClick});
    field.GiveSkills(monster, {2, 3, 4});
    field.Cool(monster, 2, 1);
    field.Cool(monster, 3, 0);
    field.Aim(monster, keep);

    field.world.Set(monster, CharacterRunningSkill{9, field.world.Create()});
    field.Tick(2);
    EXPECT_THAT(field.TakeRequests(), IsEmpty());

    field.world.Set(monster, CharacterRunningSkill{});
    // Three ticks bring one request, not three: having cast, the state waits and does not cast
    // again.
    field.Tick(3);
    const int32_t index = field.world.Get<CharacterInfo>(monster).index;
    EXPECT_THAT(field.TakeRequests(),
                ElementsAre(FieldsAre(CastSkillEntityType::Monster, index, 3, Vec3(0), keep, true)));
    EXPECT_FALSE(field.MayLeave(monster));

    field.world.Set(monster, CharacterRunningSkill{});
    field.Tick();
    EXPECT_TRUE(field.MayLeave(monster));
}

TEST(CastSkillState, CastsASpecifiedSkillThatItDoesNotOwnAndGivesUpWhenSilenced) {
    Field field;
    field.Keep({}, R"("A": {"state": {"CastSkill": [true, 7]}})");
    const Entity silenced = field.Doing(R"({"CastSkill": [true, 8]})");
    field.Forbid(silenced, ForbidFlagType::ForbidSkill);
    field.Tick();
    // Lifting the silence before the second tick shows that the state gave up in the first: no
    // request for skill 8 follows.
    field.Forbid(silenced, ForbidFlagType::ForbidSkill, false);
    field.Tick();
    EXPECT_THAT(field.TakeRequests(), ElementsAre(FieldsAre(CastSkillEntityType::Player, kPlayerIndex, 7, _, _, _)));
    EXPECT_TRUE(field.MayLeave(silenced));
}

TEST(CastSkillState, APreCooldownRunsFromWhenTheSkillIsWantedAndAgainForANewTarget) {
    Field field;
    field.tables.Put(ExcelSkill{.id = 1, .preCD = 2});
    const Entity monster = field.Enemy({}, R"("Idle": {}, "Cast": {"state": "CastSkill"})");
    field.GiveSkills(monster, {1});
    field.Aim(monster, field.Friend({}));
    field.Tick(5, 1);

    field.world.Get<FSM>(monster).nextStateID = 1;
    field.Tick(1, 1);
    // A new target starts the 2 seconds again. Without that, 0.5 + 1 + 1 = 2.5 seconds would have
    // gone by since the tick that first wanted the skill, and the cast would come before the check
    // for no casts.
    field.Aim(monster, field.Friend({}));
    field.Tick(1, 0.5f);
    field.Tick(2, 1);
    EXPECT_THAT(field.TakeSkillIDs(), IsEmpty());
    field.Tick();
    EXPECT_THAT(field.TakeSkillIDs(), ElementsAre(1));
}

}  // namespace
}  // namespace rr
