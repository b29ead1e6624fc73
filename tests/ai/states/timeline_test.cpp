/*
 * Plays timelines of timed actions in a test world and checks which actions fire, in what order
 * and with what effect. Most actions are casts of a specified skill, so the list of requested
 * skill IDs reads as a record of the firing order, and taking it starts a new record. The later
 * tests fire one event from a timeline and look at the requests, the moves, the blackboard or the
 * log. A variable that nobody declared leaves a warning when it is asked for, which shows what an
 * event reads and what it leaves alone.
 */
#include "../field.h"
#include "level/level_global_data.h"

namespace rr {
namespace {

using namespace testing;

// An action whose firing shows as a request for that skill.
std::string Mark(const std::string& trigger, int skillID, const std::string& skip = "false") {
    // The trigger and the skip go in as raw JSON, so a plain string has to bring its own quotes.
    // The doubled braces come out of fmt as single ones.
    return fmt::format(R"({{"trigger": {}, "event": {{"CastSkill": [true, {}]}}, "skip": {}}})", trigger, skillID,
                       skip);
}

// Besides the state that plays the timeline there is an empty one, so that a test has somewhere to
// send the monster when it makes it leave.
Entity Playing(Field& field, const std::string& timeline, const std::vector<std::string>& actions,
               const std::string& variables = "") {
    std::string list;
    for (const std::string& action : actions) list += (list.empty() ? "" : ",") + action;
    return field.Add(CharacterCamp::Enemy, {},
                     R"("A": {"state": {"FSMAction": )" + timeline + R"(}, "actions": [)" + list + R"(]}, "Left": {})",
                     variables);
}

// A monster at the origin that fires the event in every tick.
Entity Firing(Field& field, const std::string& event, const std::string& variables = "") {
    // A timeline of 0 frames is at its end from the first tick, and an OnExit of true fires in
    // each tick spent there. The plain OnExit would wait until the state is left.
    return Playing(field, "0", {R"({"trigger": {"OnExit": true}, "event": )" + event + "}"}, variables);
}

TEST(Timeline, OffersEveryFrameInOrderHoweverLateAndThenOnlyItsEnd) {
    Field field;
    // The numbers of OnLoop are the first frame, the interval and an optional last frame: [10, 5,
    // 20] fires on 10, 15 and 20, [12, 17] on 12 and 29, and [0, 0], with no interval, not at all.
    // The first tick offers only frame 0, however long it is. The second gets as far as 15, hence
    // 5, 17, 5. Frame 31 lies past the end at 30.
    const Entity monster = Playing(
        field, "30",
        {Mark(R"({"OnFrame": 30})", 30), Mark(R"({"OnFrame": 31})", 31), Mark(R"({"OnLoop": [10, 5, 20]})", 5),
         Mark(R"({"OnLoop": [12, 17]})", 17), Mark(R"({"OnLoop": [0, 0]})", 666), Mark(R"({"OnFrame": 0})", 100),
         Mark(R"({"OnEnter": true})", 1), Mark(R"({"OnExit": true})", 2), Mark(R"("OnExit")", 4)});
    field.Tick(1, 1);
    EXPECT_THAT(field.TakeSkillIDs(), ElementsAre(1, 100));
    field.Tick(1, 0.26f);
    EXPECT_THAT(field.TakeSkillIDs(), ElementsAre(5, 17, 5));

    // The paused tick fires nothing, or there would be three 2s below. The frames passed over, 20,
    // 29 and 30, are still offered afterwards, and then the two ticks fire 2 once each.
    LevelGlobalData::Instance().levelPause = true;
    field.Tick(1, 5);
    LevelGlobalData::Instance().levelPause = false;
    field.Tick(2);
    EXPECT_THAT(field.TakeSkillIDs(), ElementsAre(5, 17, 30, 2, 2));
    field.Leave(monster);
    EXPECT_THAT(field.TakeSkillIDs(), ElementsAre(2, 4));
}

TEST(Timeline, ALoopRestartsFromTheTickInWhichItEnded) {
    Field field;
    Playing(field, "[30, true]",
            {Mark(R"({"OnFrame": 0})", 100), Mark(R"({"OnFrame": 20})", 20), Mark(R"("OnEnter")", 3),
             Mark(R"({"OnEnter": true})", 1), Mark(R"({"OnExit": true})", 2), Mark(R"("OnExit")", 4)});
    // The second tick runs from frame 20 over the end, so it fires 20 and 2 and at once 1 for the
    // new round, but not 3, which belongs to entering the state. Time beyond the end is not
    // carried over: otherwise the 0.25 seconds that follow would reach frame 20 again.
    field.Tick(2, 1);
    EXPECT_THAT(field.TakeSkillIDs(), ElementsAre(3, 1, 100, 20, 2, 1));
    field.Tick(1, 0.25f);
    EXPECT_THAT(field.TakeSkillIDs(), ElementsAre(100));
}

TEST(Timeline, VariablesOverrideLiteralsAndSkipActions) {
    Field field;
    // Early holds 5 and beats the literal 60, so skill 2 comes first. The loop would fire on 0, 30
    // and 60, but Calm skips it until frame 40 sets Calm to false, which leaves only 60. Leaving
    // is allowed at frame 0 and forbidden again at 30, so the answer changes between the two
    // ticks.
    const Entity monster = Playing(field, "60",
                                   {Mark(R"({"OnLoop": [0, 30]})", 1, R"("@Calm")"),
                                    Mark(R"({"OnFrame": {"frame": {"key": "Early", "value": 60}}})", 2),
                                    R"({"trigger": {"OnFrame": 40}, "event": {"BoolAssign": [false, "@Calm"]}})",
                                    R"({"trigger": {"OnFrame": 0}, "event": "AllowStateJump"})",
                                    R"({"trigger": {"OnFrame": 30}, "event": {"AllowStateJump": false}})"},
                                   R"("Calm": {"bool": true}, "Early": {"int": 5})");
    field.Tick(1, 1);
    EXPECT_TRUE(field.MayLeave(monster));
    field.Tick(1, 1);
    EXPECT_FALSE(field.MayLeave(monster));
    EXPECT_THAT(field.TakeSkillIDs(), ElementsAre(2, 1));
    EXPECT_THAT(field.log.Take(), IsEmpty());
}

TEST(Timeline, LeavesOutASixteenthAction) {
    Field field;
    Playing(field, "0", std::vector(16, Mark(R"("OnEnter")", 1)));
    field.Tick();
    EXPECT_THAT(field.TakeSkillIDs(), SizeIs(15));
    EXPECT_THAT(field.log.Errors(), ElementsAre(HasSubstr("more than 15 actions")));
}

TEST(Timeline, FiresTheActionsOfOneFrameByTheirIndexAndThoseOfOneIndexAsWritten) {
    const auto indexed = [](int skillID, int index) {
        return fmt::format(R"({{"trigger": "OnEnter", "event": {{"CastSkill": [true, {}]}}, "index": {}}})", skillID,
                           index);
    };
    Field field;
    Playing(field, "0", {indexed(3, 2), indexed(2, 1), Mark(R"("OnEnter")", 1), indexed(22, 1), indexed(-1, -1)});
    field.Tick();
    EXPECT_THAT(field.TakeSkillIDs(), ElementsAre(-1, 1, 2, 22, 3));

    // The fifteen are those written first, whatever their index.
    std::vector<std::string> sixteen(15, Mark(R"("OnEnter")", 1));
    // With an index of -1 this one would fire first if the actions were sorted before the list is
    // cut to fifteen.
    sixteen.push_back(indexed(16, -1));
    Field full;
    Playing(full, "0", sixteen);
    full.Tick();
    EXPECT_THAT(full.TakeSkillIDs(), AllOf(SizeIs(15), Each(1)));
}

TEST(TimelineEvents, AnotherCharacterCastsByItsOwnCooldownsAndTheOwnersPreCooldowns) {
    Field field;
    const Entity keep = field.Keep({});
    const Entity part = field.Enemy({});
    const Entity boss = Playing(
        field, "0",
        {R"({"trigger": "OnEnter", "event": {"GetPlayer": "@Keep"}})",
         R"({"trigger": "OnEnter", "event": {"CastSkill": {"entity": "@Part", "skillTarget": "@Keep", "skillTargetPos": [1, 2]}}})",
         R"({"trigger": {"OnExit": true}, "event": {"GetRunningSkillToBB": ["@Skill", "@Busy", "@Part"]}})"},
        R"("Keep": "Entity", "Part": "Entity", "Skill": "int", "Busy": "bool")");
    field.Board(boss).Set("Part", part);
    field.GiveSkills(part, {1, 2, 3});
    field.Cool(part, 1, 1);
    field.Cool(boss, 3, 1);
    // Skill 1 is cooling on the part that casts, and 2 has a pre-cooldown on the boss that owns
    // the timeline. Skill 3 is cooling only on the boss, which does not count, so it is the one
    // cast.
    field.world.Append(boss, FSMSkillPreCD{.skillID = 2, .preCD = 1});
    field.Tick(1, 0.25f);
    field.Tick();
    const int32_t index = field.world.Get<CharacterInfo>(part).index;
    EXPECT_THAT(field.TakeRequests(), ElementsAre(FieldsAre(_, index, 3, Vec3(1, 0, 2), keep, true)));
    EXPECT_EQ(field.Board(boss).Get<int32_t>("Skill"), 3);
    EXPECT_FALSE(field.Board(boss).Get<bool>("Busy"));

    field.world.Get<CharacterRunningSkill>(part).skillEntity = field.world.Create();
    field.Tick();
    EXPECT_TRUE(field.Board(boss).Get<bool>("Busy"));
}

TEST(TimelineEvents, ASearchIsMadeRoundItsReferenceAndARandomOneMayHaveARange) {
    Field field;
    const Entity part = field.Enemy({10, 0});
    const Entity unit = field.Friend({12.5f, 0});
    field.Friend({1, 0});
    const Entity boss =
        Firing(field, R"({"SearchTarget": ["RandomEnemy", true, 2, "All", "@Part"]})", R"("Part": "Entity")");
    field.Tick(1, 1);
    EXPECT_THAT(field.log.Errors(), ElementsAre("Could not find CharacterFightData!"));

    field.Board(boss).Set("Part", part);
    field.Tick();
    // The unit at 1 is nearer to the boss but far from the part, so it is never drawn. Range 2
    // round the part at 10 takes in a unit at 12.5 and not one at 12.6, as more than the distance
    // between centres counts.
    EXPECT_EQ(field.Target(boss), unit);
    field.Place(unit, {12.6f, 0});
    field.Tick();
    EXPECT_EQ(field.Target(boss), kNullEntity);
}

// Only the random and the nearest search ask for the restriction and the range, and they ask for both whether or not
// the range applies, once the reference has shown that it can search. A variable of neither name is known, so each
// asking shows in the log.
TEST(TimelineEvents, TheSearchesThatCanBeRestrictedAskForTheirRangeAndNoOthers) {
    const std::tuple<std::string, std::string, bool> cases[] = {{"RandomEnemy", "$self", true},
                                                                {"NearestEnemy", "$self", true},
                                                                {"NearestAutoSkillRangeEnemy", "$self", false},
                                                                {"Player", "$self", false},
                                                                {"RandomEnemy", "@Nobody", false}};
    for (const auto& [search, reference, asks] : cases) {
        Field field;
        const Entity monster = Firing(
            field, fmt::format(R"({{"SearchTarget": ["{}", "@Tight", "@Reach", "All", "{}"]}})", search, reference),
            R"("Nobody": "Entity")");
        // With a circle in place the auto skill range search has what it needs, so its silence
        // about the two names does not come from failing early.
        field.GiveRangeCircle(monster, 3);
        field.log.Take();
        field.Tick(2);
        const auto asked = [&](const std::string& name) {
            return std::ranges::count(field.log.Warnings(), "[BlackboardSharedData.GetKey] Key name invalid: " + name);
        };
        // Two ticks may ask more than once, so what counts is whether the name was asked for at
        // all.
        EXPECT_EQ(asked("Tight") > 0, asks) << search;
        EXPECT_EQ(asked("Reach") > 0, asks) << search;
    }
}

// A cast asks for its caster first, and for the rest only of a caster that may cast: then for all of it, the skill's
// id too when no skill is specified.
TEST(TimelineEvents, ACastAsksForItsSkillAndTargetOnlyOfACasterThatMayCast) {
    for (const bool silenced : {true, false}) {
        Field field;
        const Entity monster =
            Firing(field, R"({"CastSkill": {"castSpecifySkill": "@Pick", "skillID": "@Which", "skillTarget": "@Aim",
                                     "skillTargetPos": "@Spot"}})");
        field.GiveSkills(monster, {1});
        if (silenced) field.Forbid(monster, ForbidFlagType::ForbidSkill);
        field.log.Take();
        field.Tick(2);
        for (const char* name : {"Pick", "Which", "Aim", "Spot"}) {
            const bool asked = std::ranges::count(
                field.log.Warnings(), fmt::format("[BlackboardSharedData.GetKey] Key name invalid: {}", name));
            EXPECT_EQ(asked, !silenced) << name << (silenced ? " of a silenced caster" : "");
        }
    }
}

TEST(TimelineEvents, FollowEntityWalksUntilNearAndStopMoveStops) {
    Field field;
    const Entity follower = Firing(field, R"({"FollowEntity": 2})");
    const Entity stopper = Firing(field, R"("StopMove")");
    field.Aim(follower, field.Friend({2.6f, 0}));
    field.Move(stopper) = {.targetPos = {5, 0, 5}, .distance = 3};
    field.Tick(1, 1);
    EXPECT_THAT(field.Move(follower), HeadsFor(2.6f, 0, 2));
    EXPECT_THAT(field.Move(stopper), HeadsFor(0, 0, 0.1f));

    // Now 2.4 away, the follower counts as near. It stops by taking its own place as its goal,
    // while the move keeps the distance of 2.
    field.Place(follower, {0.2f, 0});
    field.Tick();
    EXPECT_THAT(field.Move(follower), HeadsFor(0.2f, 0, 2));
}

}  // namespace
}  // namespace rr
