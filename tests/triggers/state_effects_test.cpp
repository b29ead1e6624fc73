/*
 * Checks what the kinds of state effect do to a character and what remains when their state ends.
 * A test writes effects as cells of rows, adds their state through StateBattle and reads the
 * components, attributes, variables or messages they touch. Portrait collects such readings under
 * names, which lets one broad test compare before and after for a whole list of effects. The other
 * tests cover effects whose result depends on order, on time, on other characters or on values
 * read at the end.
 */
#include "characters/attributes/character_atb_tree.h"
#include "characters/avoidance/obstacle_collection.h"
#include "characters/avoidance/orca_agent.h"
#include "characters/boss_part.h"
#include "characters/character_colors.h"
#include "characters/character_life.h"
#include "characters/character_view.h"
#include "characters/forbid_flag.h"
#include "characters/riding.h"
#include "characters/view/character_tint.h"
#include "engine/math/geometry.h"
#include "level/train/train.h"
#include "skills/skill_context.h"
#include "skills/skill_hurt.h"
#include "skills/skill_requests.h"
#include "triggers/effects/character_state_effect.h"
#include "triggers/state_battle.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

using namespace testing;

class StateEffects : public StateBattle {
protected:
    static constexpr int kSettle = 4;  // frames in which effects and triggers come and go

    bool Forbids(ForbidFlagType flag) const { return Get<ForbidFlag>(owner).IsForbid(flag); }
    // Hiding disables the renderers' entities; the first one answers for the model.
    bool IsDrawn() const { return GetWorld().IsEnabled(Get<Buffer<CharacterRenderer>>(owner).front().entity); }
    float Scale() const { return Get<LocalTransform>(owner).scale; }
    // Counts the skills of the whole world, which are the auras alone as long as nobody casts. The
    // two dummies have no AI.
    size_t Auras() const { return GetWorld().Each<const SkillContext>().Count(); }

    // Everything that a reversible effect can change, by name.
    std::map<std::string, double> Portrait() const {
        World& world = GetWorld();
        // The color belongs to the entity of the model, not to the character itself.
        const Color color = Get<CharacterBaseColor>(Get<CharacterRenderable>(owner).entity).color;
        // The world-wide counts show entities that an effect made and failed to remove. The color
        // is summed, so white turning into (1, 0, 0, 0) reads as 4 falling to 1. X and Y are read
        // once per type, as the blackboard keeps a separate value for each type under one name.
        std::map<std::string, double> portrait{{"scale", Scale()},
                                               {"drawn", IsDrawn()},
                                               {"bar", world.IsComponentEnabled<ShowHUD>(owner)},
                                               {"color", color.x + color.y + color.z + color.w},
                                               {"run animation", Get<LocalmotionSpeed>(owner).value},
                                               {"space", static_cast<int>(Get<SpaceLocation>(owner).spaceType)},
                                               {"agent layer", static_cast<int>(Get<ORCAAgent>(owner).flag)},
                                               {"wall layer", static_cast<int>(Get<ORCAFlag>(owner).flag)},
                                               {"blocks", Get<Buffer<CharacterStateEffectBlock>>(owner).size()},
                                               {"shields", Get<Buffer<CounterShield>>(owner).size()},
                                               {"triggers", Get<Buffer<TriggerEntityRef>>(owner).size()},
                                               {"auras", Auras()},
                                               {"mailboxes", world.Each<>().With<StateSFXMailbox>().Count()},
                                               {"train", world.Singleton<TrainSpeedPct>()->speedPct},
                                               {"bool", Variables(owner).Get<bool>("X")},
                                               {"int", Variables(owner).Get<int32_t>("X")},
                                               {"float", Variables(owner).Get<float>("X")},
                                               {"other int", Variables(owner).Get<int32_t>("Y")},
                                               {"other float", Variables(owner).Get<float>("Y")}};
        // Attributes and flags go in by number, so a new one is compared without a change here.
        for (int type = 0; type < kAtbTypeCount; ++type) {
            portrait[fmt::format("attribute {}", type)] = static_cast<double>(Atb(owner, static_cast<AtbType>(type)));
        }
        for (int flag = 0; flag < static_cast<int>(ForbidFlagType::Count); ++flag) {
            portrait[fmt::format("flag {}", flag)] = Forbids(static_cast<ForbidFlagType>(flag));
        }
        return portrait;
    }
};

// An effect and what it may overlap in the test of random order: Anything includes a second copy
// of itself, OtherEffects allows a single copy, and Nothing keeps it out.
struct Reversible {
    std::string cells;
    enum { Anything, OtherEffects, Nothing } overlaps = Anything;
};

// Products that share a value with sums are marked Nothing, since undoing them depends on order:
// 600 × 3 = 1800, plus 30 is 1830, divided by 3 is 610, minus 30 is 580 instead of 600. A product
// by 0 has no inverse at all and restores a remembered value, which would wipe out what others did
// meanwhile.
const Reversible kReversibles[] = {
    {"type=1 dataInt1=2"},
    {"type=3 dataInt1=1000"},
    {"type=4 dataInt1=-40"},
    {"type=5 dataInt1=1000"},
    {"type=6 dataName2=X dataInt2=0 dataInt3=1 dataInt4=2", Reversible::OtherEffects},
    {"type=6 dataName2=X dataInt2=1 dataInt3=5 dataInt4=1"},
    {"type=6 dataName2=X dataInt2=2 dataInt3=2000 dataInt4=1"},
    {"type=6 dataName2=Y dataInt2=1 dataInt3=3 dataInt4=3"},
    {"type=6 dataName2=Y dataInt2=2 dataInt3=4000 dataInt4=2", Reversible::OtherEffects},
    {"type=6 dataName2=X dataInt2=1 dataInt3=0 dataInt4=3", Reversible::Nothing},
    {"type=6 dataName2=X dataInt2=2 dataInt3=0 dataInt4=3", Reversible::Nothing},
    {"type=7 dataInt1=2000"},
    {"type=8 dataInt1=4"},
    {"type=9 dataInt1=20 dataInt2=40 dataInt3=1000"},
    {"type=10 dataName1=状态目标 dataInt2=10080"},
    {"type=11 dataInt1=20 dataInt2=0 dataInt3=250"},
    {"type=11 dataInt1=22 dataInt2=0 dataInt3=250"},
    {"type=11 dataInt1=15 dataInt2=1 dataInt3=100"},
    {"type=11 dataInt1=15 dataInt2=2 dataInt3=3", Reversible::Nothing},
    {"type=11 dataInt1=15 dataInt2=3 dataInt3=3", Reversible::Nothing},
    {"type=12 dataInt1=15 dataInt2=30 dataInt4=100"},
    {"type=12 dataInt1=17 dataInt2=30 dataInt4=100"},
    {"type=13 dataInt1=11 dataName2=状态目标"},
    {"type=13 dataInt1=11 dataName2=状态目标 dataInt5=1"},
    {"type=14 dataInt1=1000"},
    {"type=15 dataName1=X dataInt1=0 dataInt2=2 dataInt4=5"},
    {"type=15 dataName1=X dataInt1=1 dataInt2=-1000 dataInt4=-4000"},
    {"type=17 dataInt1=100 dataName2=状态来源 dataInt3=90000"},
    {"type=18"},
    {"type=19 dataInt1=1"},
    {"type=20 dataInt1=3"},
    {"type=21 dataInt1=10"},
};

TEST_F(StateEffects, EveryReversibleOneLeavesTheCharacterAsItWasAloneOrOverlapping) {
    // The int and the float X exist side by side, so the second Set does not replace the first.
    // Values other than 0 make products visible.
    Variables(owner).Set("X", 10);
    Variables(owner).Set("X", 0.5f);
    Variables(owner).Set("Y", 7);
    Variables(owner).Set("Y", 2.0f);
    const auto original = Portrait();
    // Once a change of speed has come or gone while an attribute of speed was changed, the run animation keeps the pace
    // it gave (TheRunAnimationKeepsThePaceThatTheEndOfASlowGaveIt), so only effects alone give it back.
    const auto expectRestored = [&](bool alone) {
        RunFrames(kSettle);
        for (const auto& [name, value] : Portrait()) {
            if (alone || name != "run animation") {
                // The tolerance covers rounding in floats that were changed and changed back.
                EXPECT_NEAR(value, original.at(name), 1e-5) << name;
            }
        }
        EXPECT_THAT(Get<Buffer<CharacterStateEffect>>(owner).Items(), IsEmpty());
    };

    std::vector<int> overlapping;
    for (const auto& [cells, overlaps] : kReversibles) {
        SCOPED_TRACE(cells);
        // The state lasts a minute and stacks freely, so in this test it ends only by a Delete.
        const int state = State({cells}, "overlay=-1 duration=60000");
        Add({state});
        RunFrames(kSettle);
        // An effect that changed nothing would pass the check for restoration without proving
        // anything.
        EXPECT_NE(Portrait(), original);
        Delete({state});
        expectRestored(true);

        // No frame runs between the two requests, so the effect begins and ends within one update.
        PostAdd(state, source);
        Delete({state});
        expectRestored(true);

        // Together these two lines put a state in once for OtherEffects and twice for Anything.
        if (overlaps != Reversible::Nothing) overlapping.push_back(state);
        if (overlaps == Reversible::Anything) overlapping.push_back(state);
    }

    // All of them at once, most of them twice, coming and going in any order and often in the same update.
    Random random(7);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // The order is shuffled anew for the removals, so effects do not end in the order in which
        // they came or its reverse.
        for (const bool adds : {true, false}) {
            // A Fisher-Yates shuffle: the last open place is swapped with one at or before it,
            // down to the second place.
            for (size_t i = overlapping.size(); i > 1; --i) {
                std::swap(overlapping[i - 1], overlapping[random.NextUInt(static_cast<uint32_t>(i))]);
            }
            for (const int state : overlapping) {
                adds ? PostAdd(state, source) : PostDelete(state, source);
                // Never true in round 0, where all requests therefore meet in one update; later
                // rounds put frames between them more and more often.
                if (random.NextInt(6) < round) RunFrames(1);
            }
            // Lets the last requests of this pass arrive before the next pass posts its own.
            RunFrames(kDelivery);
        }
        expectRestored(false);
    }
}

TEST_F(StateEffects, AnEffectOfAnUnknownTypeDoesNothingYetIsTickedLikeAnyOther) {
    const auto original = Portrait();
    Add({State({"type=0", "type=22", "type=99"})});
    RunFrames(kSettle);
    EXPECT_EQ(Portrait(), original);
    EXPECT_THAT(Get<Buffer<CharacterStateEffect>>(owner).Items(),
                Each(Property(&CharacterStateEffect::SkipUpdate, false)));

    // A ticked effect looks for the blackboard of its source. Taking that away gives one error for
    // each of the three effects and so proves that they are ticked.
    GetWorld().Remove<Blackboard>(source);
    RunFrames(1);
    EXPECT_THAT(TakeErrors(), AllOf(SizeIs(3), Each(HasSubstr("has no blackboard state"))));
}

TEST_F(StateEffects, WhatOutlastsAnotherOfItsTypeStaysInForce) {
    const int older = State({"type=7 dataInt1=2000", "type=1 dataInt1=3"});
    const int newer = State({"type=7 dataInt1=3000", "type=1 dataInt1=2"});
    Add({older, newer});
    EXPECT_FLOAT_EQ(Scale(), 3);
    Delete({newer});
    // The scale falls back to the 2 of the older effect, not to the original size, and the older
    // ban on moving also holds.
    EXPECT_FLOAT_EQ(Scale(), 2);
    EXPECT_TRUE(Forbids(ForbidFlagType::ForbidMove));
    EXPECT_FALSE(Forbids(ForbidFlagType::ForbidSkill));
}

// Hiding and showing look at the renderers as they are when the effect acts, before the update's hiding or showing is
// played back: the end of the newer of two hiding effects shows the character though the older one is still live, and
// an effect that comes and goes in one update, or ends on a dead character, leaves it hidden.
TEST_F(StateEffects, HidingChangesOnlyRenderersThatAreNotSoAlready) {
    const int older = State({"type=16"});
    const int newer = State({"type=16"});
    PostAdd(older, source);
    Delete({older});
    EXPECT_FALSE(IsDrawn());
    // Nothing shows the character again after that, so the test does it before the next part.
    GetWorld().SetEnabled(Get<Buffer<CharacterRenderer>>(owner).front().entity, true);

    Add({older, newer});
    EXPECT_FALSE(IsDrawn());
    Delete({newer});
    EXPECT_THAT(States(), ElementsAre(older));
    EXPECT_TRUE(IsDrawn());

    // The older effect is still live but the character is visible, so there is something to hide
    // again.
    Add({newer});
    EXPECT_FALSE(IsDrawn());
    SetAtb(owner, AtbType::Hp, 0);
    RunFrames(kSettle);
    EXPECT_THAT(States(), IsEmpty());
    EXPECT_FALSE(IsDrawn());
}

TEST_F(StateEffects, AResizedCharacterGetsBackTheSizeOfItsRow) {
    // Put after the owner was spawned, so only an effect that reads the row when it ends can
    // arrive at 0.85.
    tables.Put<ExcelCharacterList>(fmt::format("id={} scale=0.85", Get<CharacterInfo>(owner).id));
    const int shrunk = State({"type=7 dataInt1=700"});
    Add({shrunk});
    // The 700 thousandths are the new scale itself, not a factor on the old one.
    EXPECT_FLOAT_EQ(Scale(), 0.7f);
    Delete({shrunk});
    EXPECT_FLOAT_EQ(Scale(), 0.85f);
}

TEST_F(StateEffects, HitPointStepsOfOneUpdateAllCountAndShowTheirNumbers) {
    Heard<SkillHurtRequest> numbers(EventIDs::EventRequestHurtUI);
    // The hit of 40 is a fire hit: a resistance of 25 percent leaves 30.
    SetAtb(owner, AtbType::FireResistance, 25);
    const int heal = State({"type=2 dataInt1=500 dataInt2=-1"});
    // In order: the heal finds full points and shows no number; the fire hit leaves 970; the last
    // takes a tenth of the maximum, 100 and not 97, and leaves 870. The slow in the same state
    // still acts.
    Add({heal, State({"type=2 dataInt1=-40 dataInt2=-1 dataInt3=10"}),
         State({"type=2 dataInt1=-10000 dataInt2=-1 dataInt4=1", "type=4 dataInt1=-40"})});
    EXPECT_EQ(Hp(), 1000 - 30 - 100);
    EXPECT_EQ(Atb(owner, AtbType::MoveSpeed), 600);
    Add({heal});
    RunFrames(kSettle);
    EXPECT_EQ(Hp(), 1000);
    // The heal shows its full 500 although only 130 points were missing.
    EXPECT_THAT(numbers, ElementsAre(Field(&SkillHurtRequest::hurt, -30), Field(&SkillHurtRequest::hurt, -100),
                                     Field(&SkillHurtRequest::hurt, 500)));
}

TEST_F(StateEffects, ASteppedTotalPassesItsLimitOnceAndThenRestsOnIt) {
    // Steps of 30 every 10 ms, which is less than a frame, so a step falls in each update up to
    // the limit of 100.
    Add({State({"type=12 dataInt1=3 dataInt2=30 dataInt3=10 dataInt4=100"})});
    std::vector<int64_t> totals;
    // Two steps are done by the first reading. The total is compared before the step: 90 is below
    // 100 and grows to 120, and only the next update puts it back to 100.
    for (int i = 0; i < 5; ++i, RunFrames(1)) totals.push_back(Atb(owner, AtbType::CriticalRate));
    EXPECT_THAT(totals, ElementsAre(60, 90, 120, 100, 100));
}

// The operand is read again at the end, from the blackboard of the one who ends the state; one that has turned 0 by
// then cannot divide, and gives back the value from before the state.
TEST_F(StateEffects, AVariableIsUndoneWithTheOperandAsTheEndOfItsStateFindsItUnlessItIsKept) {
    Variables(owner).Set("X", 0.5f);
    Variables(source).Set("Y", 5);
    Variables(source).Set("Y", 3.0f);
    // The first two take their operand from Y on the source: 0 + 5 = 5 for the int and 0.5 × 3 =
    // 1.5 for the float. The third is marked as kept by dataInt5, and the last multiplies the
    // attack by 0.
    const int state = State({"type=6 dataName2=X dataInt2=1 dataName3=Y dataInt4=1",
                             "type=6 dataName2=X dataInt2=2 dataName3=Y dataInt4=3",
                             "type=6 dataName2=Y dataInt2=1 dataInt3=2 dataInt4=1 dataInt5=1",
                             "type=11 dataInt1=15 dataInt2=2 dataInt3=0"});
    Add({state});
    EXPECT_EQ(Variables(owner).Get<int32_t>("X"), 5);
    EXPECT_FLOAT_EQ(Variables(owner).Get<float>("X"), 1.5f);
    Variables(source).Set("Y", 100);
    Variables(source).Set("Y", 0.0f);
    Delete({state});
    // The end subtracts the new operand, not the 5 that was added: 5 − 100 = −95.
    EXPECT_EQ(Variables(owner).Get<int32_t>("X"), -95);
    EXPECT_FLOAT_EQ(Variables(owner).Get<float>("X"), 0.5f);
    // The kept 2 was added to an owner's Y that had not been set; the Y of the source is another
    // variable.
    EXPECT_EQ(Variables(owner).Get<int32_t>("Y"), 2);
    // The factor 0 cannot be divided out, so the remembered 600 returns.
    EXPECT_EQ(Atb(owner, AtbType::AttackDamage), 600);
}

// The smallest value divided by −1 has no quotient that fits; it comes out as the product by −1 does.
TEST_F(StateEffects, ADivisionByMinusOneOfTheSmallestValueDoesNotOverflow) {
    constexpr int64_t kSmallest = std::numeric_limits<int64_t>::min();
    SetAtb(owner, AtbType::CriticalRate, kSmallest);
    // Dividing this value by −1 is undefined in C++ and stops the program on common processors, so
    // it needs a path of its own. The end multiplies by −1, which wraps to the same value, so both
    // checks expect it unchanged.
    const int state = State({"type=11 dataInt1=3 dataInt2=3 dataInt3=-1"});
    Add({state});
    EXPECT_EQ(Atb(owner, AtbType::CriticalRate), kSmallest);
    Delete({state});
    EXPECT_EQ(Atb(owner, AtbType::CriticalRate), kSmallest);
}

TEST_F(StateEffects, PushesCarryTheOwnerStraightAwayFromTheSource) {
    struct Case {
        const char* cells;
        Vec3 halfway;
    };
    for (const auto& [cells, halfway] :
         {Case{"type=3 dataInt1=2000", {1, 1.225f, 0}}, Case{"type=5 dataInt1=2000", {1.5f, 0, 0}}}) {
        SCOPED_TRACE(cells);
        const Vec3 start = Position(owner);
        // The doubled scale must not stretch the push.
        Add({State({"type=7 dataInt1=2000", cells}, "duration=1000")});
        // With the frames that Add runs, about half of the second has passed.
        RunFrames(29);
        EXPECT_LT(glm::distance(Position(owner), start + halfway), 0.01f);
        EXPECT_TRUE(Forbids(ForbidFlagType::ForbidMove));
        // The push goes on until its state is gone, a frame or two past its time, and the avoidance then takes the
        // owner on from where the last step left it.
        while (!States().empty()) RunFrames(1);
        EXPECT_LT(glm::distance(Position(owner), start + Vec3(2, 0, 0)), 0.1f);
        // Without a goal where it stands, the owner would walk off and spoil the starting point of
        // the next case.
        Get<MonsterMove>(owner).targetPos = Position(owner);
    }

    const Vec3 start = Position(owner);
    // No duration is given, so the pushes have no time to be spread over: they forbid moving but
    // do not move the owner.
    const int endless = State({"type=3 dataInt1=2000", "type=5 dataInt1=2000"});
    Add({endless});
    EXPECT_TRUE(Forbids(ForbidFlagType::ForbidMove));
    Delete({endless});
    EXPECT_EQ(Position(owner), start);

    // A negative time turns the slide round, toward the source and ever faster, and it never expires.
    const int reversed = State({"type=5 dataInt1=2000"}, "duration=-500");
    Add({reversed});
    // The time passed is −0.4 of the duration. A curve of 1 − (1 − t)², which gives the 1.5 seen
    // above at half time, yields −0.96 here, nearly the whole 2 units backwards.
    Run(0.2s);
    EXPECT_THAT(States(), ElementsAre(reversed));
    EXPECT_LT(Position(owner).x, start.x - 1);
    Delete({reversed});
}

// A throw's end puts the owner on its landing point beyond the wall, but the avoidance, which the push left alone, goes
// on from the place where it last saw the owner.
TEST_F(StateEffects, AWallHoldsAPushAndItsLandingDoesNotLast) {
    constexpr float kWallX = 24.03f;
    constexpr ORCAAgentFlag kWallLayer = ORCAAgentFlag::Layer20;
    World& world = GetWorld();
    // Makes the owner's layer heed obstacles on the wall's layer; the two are otherwise unrelated.
    world.Singleton<ORCAFlagLut>()->Add(kWallLayer, Get<ORCAFlag>(owner).flag);
    // A straight line across the owner's path, about 1 unit ahead, while each push would carry it
    // 3.
    world.Create(Buffer<ObstacleVertex>{{{kWallX, -50}, kWallLayer}, {{kWallX, 50}, kWallLayer}});
    // The new vertices take part only once the tree of obstacles is rebuilt.
    world.Singleton<ObstacleCollection>()->updateObstacleKDTree = true;

    for (const char* cells : {"type=5 dataInt1=3000", "type=3 dataInt1=3000"}) {
        SCOPED_TRACE(cells);
        Add({State({cells}, "duration=500")});
        // Still inside the 500 ms, so this looks at the push itself and not at its end.
        Run(0.4s);
        EXPECT_THAT(Position(owner).x, AllOf(Gt(23.5f), Le(kWallX)));
        ASSERT_TRUE(RunUntil([&] { return States().empty(); }));
        // The frame in which the avoidance brings the owner back from the landing point.
        RunFrames(1);
        EXPECT_LE(Position(owner).x, kWallX);
    }
}

TEST_F(StateEffects, APullOnAMountEndsByStoppingItsRider) {
    const int pull = State({"type=17 dataInt1=1000 dataName2=状态来源"});
    Add({pull});
    // A goal 9 units away, so that a rider who was not stopped would clearly fail the check.
    Get<MonsterMove>(source).targetPos = {20, 0, 9};
    // Added only after the pull has begun, so the link is found when the effect ends.
    GetWorld().Add(owner, RidingCompanion{RideType::Mount, source});
    Delete({pull});
    EXPECT_LT(glm::distance(Get<MonsterMove>(source).targetPos, Position(source)), 0.1f);
}

TEST_F(StateEffects, ABossPartsTintShowsOnItsBoss) {
    const Entity bossModel = Get<CharacterRenderable>(source).entity;
    GetWorld().Add(owner, BossPart{.partID = 1, .bossEntity = source});
    // The boss's model needs the extra color component for part 1 before a tint can show in it.
    AddPartTint(GetWorld(), bossModel, 1);
    const int red = State({"type=14 dataInt1=1000"});
    Add({red});
    EXPECT_EQ(Get<CharacterBaseColor2>(bossModel).color, Color(1, 0, 0, 0));
    // The boss's own color stays white; only the color of the part changes.
    EXPECT_EQ(Get<CharacterBaseColor>(bossModel).color, Color(1));
    Delete({red});
    EXPECT_EQ(Get<CharacterBaseColor2>(bossModel).color, Color(1));
}

// Only a change of speed paces the run animation: an attribute set back later leaves it as the last such change did.
TEST_F(StateEffects, TheRunAnimationKeepsThePaceThatTheEndOfASlowGaveIt) {
    const float pace = Get<LocalmotionSpeed>(owner).value;
    const int slow = State({"type=4 dataInt1=-40"});
    const int quickening = State({"type=11 dataInt1=22 dataInt2=0 dataInt3=250", "type=12 dataInt1=17 dataInt2=100"});
    Add({slow, quickening});
    // The pace is computed now, while the quickening still raises the speed, and so comes out
    // above the original.
    Delete({slow});
    const float paced = Get<LocalmotionSpeed>(owner).value;
    EXPECT_GT(paced, pace);
    Delete({quickening});
    EXPECT_EQ(Atb(owner, AtbType::MoveSpeed), 1000);
    // Compared exactly: the speed is back at 1000, but nothing has written the pace again.
    EXPECT_EQ(Get<LocalmotionSpeed>(owner).value, paced);
}

TEST_F(StateEffects, ASlowLeavesTheRunAnimationOfOneWhoNeverWalksAtItsOwnPace) {
    // An average speed of 0 cannot serve as a divisor for the pace. The odd value 3 shows that the
    // effect does write, and that it writes 1.
    Get<LocalmotionSpeed>(owner) = {.avgSpeed = 0, .value = 3};
    Add({State({"type=4 dataInt1=-40"})});
    EXPECT_EQ(Get<LocalmotionSpeed>(owner).value, 1);
}

TEST_F(StateEffects, APullDrawsTheOwnerInAndRoundWithoutErasingItsScale) {
    Add({State({"type=17 dataInt1=1000 dataName2=状态来源 dataInt3=90000", "type=7 dataInt1=2000"})});
    RunFrames(59);
    // After about a second the distance has shrunk from 3 to 2, and the 90000 thousandths of a
    // degree have turned the owner from +x to −z.
    EXPECT_LT(glm::distance(Position(owner), Position(source) + Vec3(0, 0, -2)), 0.01f);
    EXPECT_FLOAT_EQ(Scale(), 2);
}

TEST_F(StateEffects, AConfusedCharacterWandersNearby) {
    const Vec3 start = Position(owner);
    Add({State({"type=9 dataInt1=100 dataInt2=200 dataInt3=2000"})});
    const Vec3 firstGoal = Get<MonsterMove>(owner).targetPos;
    // The 2000 thousandths bound the distance of a goal at 2 units.
    EXPECT_THAT(glm::distance(firstGoal, start), AllOf(Gt(0), Lt(2)));
    // Longer than the 200 ms that a goal may last at most, so a new one must have been chosen.
    Run(0.25s);
    EXPECT_NE(Get<MonsterMove>(owner).targetPos, firstGoal);
}

TEST_F(StateEffects, AnAuraTicksAndLearnsOfItsEffectOnceItIsMade) {
    Add({State({fmt::format("type=13 dataInt1={} dataName2=状态目标 dataInt5=1", kAura)})});
    RunFrames(kSettle);
    // A reference into the buffer, good only while no frame runs that could change it.
    const CharacterStateEffect& element = Get<Buffer<CharacterStateEffect>>(owner).front();
    EXPECT_FALSE(element.SkipUpdate());
    // The effect asks for its aura by message, so this entity is known only some frames after the
    // state began.
    const Entity made = std::get<StateEffectStateSFX>(element.member).sfxEntity;
    EXPECT_EQ(Get<SkillContext>(made).skillID, kAura);
}

TEST_F(StateEffects, AnAuraNamesASnapshotOfItsTargetsVariablesUnlessItIsOnlyDrawn) {
    Heard<RequestSFX> requests(EventIDs::EventRequestSFX);
    // The first effect has dataInt5=1 and gets a snapshot; the second is only drawn and gets none.
    Add({State({fmt::format("type=13 dataInt1={} dataName2=状态目标 dataInt5=1", kAura),
                fmt::format("type=13 dataInt1={} dataName2=状态目标", kAura)})});
    RunFrames(1);
    ASSERT_THAT(requests, SizeIs(2));
    EXPECT_EQ(requests[1].blackboardVars, kNullEntity);
    EXPECT_EQ(requests[1].varIndex, 0);

    const RequestSFX& snapshot = requests[0];
    // Held in 64 bits because the shift by 32 below would overflow an int.
    const int64_t serial = Get<Buffer<CharacterStateEffect>>(owner).front().index;
    const int64_t requester = Get<CharacterInfo>(owner).index;
    // The skill fills the low 16 bits, the requester starts at bit 16, and the serial with bit 29
    // set fills the upper half. Skill 11, requester 2 and serial 5 give 131083 below and 536870917
    // above.
    EXPECT_EQ(snapshot.varIndex, kAura | requester << 16 | (serial | 1 << 29) << 32);
    EXPECT_NE(snapshot.blackboardVars, kNullEntity);
}

TEST_F(StateEffects, AnAuraEndsWithItsStateHoweverBriefAndNothingOutlivesTheLevel) {
    // With 0 to 3 extra frames the removal catches the aura before it is asked for, while its
    // request is under way, and after it is made.
    for (int frames = 0; frames < 4; ++frames) {
        const int state = State({fmt::format("type=13 dataInt1={} dataName2=状态目标 dataInt5=1", kAura)});
        PostAdd(state, source);
        RunFrames(frames);
        Delete({state});
        RunFrames(kSettle);
        EXPECT_EQ(Auras(), 0) << frames;
    }
    // The aura and the trigger are still live when the level is left, so leaving has to remove
    // them without an end of their states.
    Add({State({"type=13 dataInt1=11 dataName2=状态目标", "type=10 dataName1=状态目标 dataInt2=10080"})});
    Leave();
    EXPECT_TRUE(GetWorld().Each<>().With<StateSFXMailbox>().Empty());
    EXPECT_TRUE(GetWorld().Each<const TriggerID>().Empty());
}

}  // namespace
}  // namespace rr
