/*
 * Tests the state machines as a whole: how a tick enters states and picks transitions, when
 * targets are dropped, how a machine is exchanged, and how its data is packed, stored and read
 * from JSON. Most tests build a Field, give monsters a tiny machine, tick, and compare state ids.
 * A chosen transition shows up in NextState at once and in State one tick later, which explains
 * the number of ticks in many tests. The last ones need no world and go straight to the
 * blackboard, the keys or the reader.
 */
#include "ai/fsm_blackboard.h"
#include "ai/fsm_manager.h"
#include "engine/io/json_fields.h"
#include "engine/math/random.h"
#include "field.h"
#include "level/level_global_data.h"

namespace rr {
namespace {

using namespace testing;
using enum ForbidFlagType;

// A transition without "when" always passes, so a character moves on by itself from 0 to 1 to 2
// and stays there.
constexpr const char* kThreeSteps =
    R"("A": {"transitions": [{"to": "B"}]}, "B": {"transitions": [{"to": "C"}]}, "C": {})";

TEST(FSMSystem, TakesOneTransitionATickAndWaitsWhilePausedOrStunned) {
    Field field;
    const Entity monster = field.Enemy({}, kThreeSteps);
    // The first tick enters A and already chooses B, so a single further tick that was not held
    // back would show state 1.
    field.Tick();
    EXPECT_EQ(field.State(monster), 0);

    LevelGlobalData::Instance().levelPause = true;
    field.Tick();
    // The pause is lifted before the stun begins, so each has to hold the monster back on its own.
    LevelGlobalData::Instance().levelPause = false;
    field.Forbid(monster, ForbidAI);
    field.Tick();
    EXPECT_EQ(field.State(monster), 0);

    field.Forbid(monster, ForbidAI, false);
    field.Tick();
    EXPECT_EQ(field.State(monster), 1);
    field.Tick();
    EXPECT_EQ(field.State(monster), 2);
    EXPECT_THAT(field.log.Take(), IsEmpty());
}

TEST(FSMSystem, DrawsEvenlyAmongThePassingTransitionsOfTheHighestPriority) {
    Field field;
    SeedGlobalRandom(1);
    std::vector<Entity> monsters(600);
    for (Entity& monster : monsters) {
        // By place, Low is 1, Left 2, Right 3 and Half 4. No monster has a target, so exactly one
        // of the two ways to Right passes and competes with Left. Half has the highest priority,
        // but its two conditions exclude each other.
        monster = field.Enemy({}, R"("A": {"transitions": [
            {"to": "Low", "priority": 3}, {"to": "Left", "priority": 5},
            {"to": "Right", "priority": 5, "when": ["HasTarget"]}, {"to": "Right", "priority": 5, "when": ["not HasTarget"]},
            {"to": "Half", "priority": 9, "when": ["HasTarget", "not HasTarget"]}]},
            "Low": {}, "Left": {}, "Right": {}, "Half": {})");
    }
    field.Tick();
    std::map<int32_t, int> chosen;
    for (const Entity monster : monsters) ++chosen[field.NextState(monster)];
    // An even draw gives about 300 each, and 180 leaves room for chance. ElementsAre also fails if
    // Low or Half was ever chosen, as that would add a key.
    EXPECT_THAT(chosen, ElementsAre(Pair(2, Gt(180)), Pair(3, Gt(180))));
}

TEST(FSMSystem, ATransitionToItsOwnStateDoesNotEnterItAgain) {
    Field field;
    const Entity monster = field.Enemy({}, R"("A": {"state": {"Wait": 1}, "transitions": [{"to": "A"}]})");
    // The transition to A passes in each of the three ticks. Entering Wait again each time would
    // start it over, and enableEvent would tell.
    field.Tick(3);
    EXPECT_TRUE(field.MayLeave(monster));
}

TEST(FSMSystem, AnUnknownStateIsLoggedInEveryTickAndNoStateAtAllIsSilent) {
    Field field;
    // This one has no states and so compiles no machine, which is why the next monster's machine
    // has the id 1 found in the message.
    field.Enemy({});
    const Entity monster = field.Enemy({}, kThreeSteps);
    field.Tick();
    field.world.Get<FSM>(monster).nextStateID = 7;
    field.Tick(2);
    EXPECT_EQ(field.State(monster), 0);
    // The key packs both ids: 1 * 65536 + 7 = 65543. The unknown id stays requested, so two ticks
    // log two errors, and the monster remains in state 0.
    EXPECT_THAT(field.log.Errors(), AllOf(SizeIs(2), Each("Could not find next State(7) in FSM(1)! Key(65543)")));
}

TEST(FSMSystem, DropsATargetThatDiesOrHidesEvenDuringAPause) {
    Field field;
    LevelGlobalData::Instance().levelPause = true;
    // Without a flag the target is killed instead. The monster has no machine, so dropping a
    // target does not depend on one. Afterwards the blackboard must name the same target as the
    // context, whether kept or dropped.
    const auto keeps = [&](CharacterCamp camp, std::optional<ForbidFlagType> flag) {
        const Entity monster = field.Enemy({});
        const Entity target = field.Add(camp, {});
        field.Aim(monster, target);
        flag ? field.Forbid(target, *flag) : field.Kill(target);
        field.Tick();
        EXPECT_EQ(field.Board(monster).Get<Entity>(FSMBaseVar::BaseEntity_FSMTarget), field.Target(monster));
        return field.Target(monster) == target;
    };
    EXPECT_FALSE(keeps(CharacterCamp::Friend, std::nullopt));
    EXPECT_FALSE(keeps(CharacterCamp::Friend, ForbidSelected));
    EXPECT_FALSE(keeps(CharacterCamp::Friend, ForbidBeAITarget));
    EXPECT_FALSE(keeps(CharacterCamp::Friend, ForbidSelectedByDiffCamp));
    // The monster is an enemy itself, so for an enemy target the same-camp flag applies and the
    // other does not; for a friend it is the reverse.
    EXPECT_FALSE(keeps(CharacterCamp::Enemy, ForbidSelectedBySameCamp));
    EXPECT_TRUE(keeps(CharacterCamp::Friend, ForbidSelectedBySameCamp));
    EXPECT_TRUE(keeps(CharacterCamp::Enemy, ForbidSelectedByDiffCamp));
}

TEST(FSMSystem, RandomSearchesDifferWithinACrowdButNotWithTheWorkerCount) {
    const auto targetsWith = [](int workers) {
        SetWorkerCount(workers);
        Field field;
        for (int i = 0; i < 10; ++i) field.Friend({});
        std::vector<Entity> crowd(1000);
        for (Entity& monster : crowd) monster = field.Doing(R"({"SearchTarget": "RandomEnemy"})");
        field.Tick();
        // Each monster is replaced by its target. The worlds are built in the same order, so the
        // lists can be compared entity by entity.
        for (Entity& entry : crowd) entry = field.Target(entry);
        return crowd;
    };
    const std::vector<Entity> alone = targetsWith(1);
    EXPECT_EQ(alone, targetsWith(0));
    // One differing target is enough to show that the crowd does not share a single draw.
    EXPECT_THAT(alone, Contains(Ne(alone.front())));
}

TEST(ChangeFSM, StartsAfreshWithoutAnExitAndKeepsVariablesOfTheSameNameAndType) {
    Field field;
    const Entity monster = field.Doing(R"({"MoveAlongZ": 5})");
    field.Aim(monster, field.Friend({}));
    // Each element is a separate case: Kept has the same name and type in the new machine, Retyped
    // is a float here but an int there, and Dropped is not declared there at all.
    field.world.Add(monster, Buffer<FSMBlackboardElement>{{"Kept", 7}, {"Retyped", 7.0f}, {"Dropped", 7}});
    field.Tick();

    const int32_t other = field.Machine(kThreeSteps, R"("Retyped": {"int": 1}, "Kept": {"int": 1})");
    FSMManager::ChangeFSM(field.world, monster, other, 2);
    field.Tick();
    EXPECT_EQ(field.State(monster), 2);
    EXPECT_EQ(field.Target(monster), kNullEntity);
    // The heading is still the one that MoveAlongZ gave, so leaving that state did not run its
    // exit.
    EXPECT_THAT(field.Move(monster), HeadsFor(0, 5, 0.1f));
    // Retyped falls back to the new default 1, Kept holds on to 7, and the order is that of the
    // new machine.
    EXPECT_THAT(field.world.FindBuffer<FSMBlackboardElement>(monster)->Items(),
                ElementsAre(FieldsAre("Retyped", BlackboardValue(1)), FieldsAre("Kept", BlackboardValue(7))));
}

TEST(FSMBlackboard, KeepsIntsAndFloatsApartAndWritesOnlyThoseBack) {
    Buffer<FSMBlackboardElement> buffer{{"a", 1.5f}, {"a", 2}, {"b", true}};
    FSMBlackboard numbers;
    numbers.Startup(buffer);
    // The bool named "b" is not an int, so the default 7 is returned and stored. The float "a"
    // becomes 1.5 * 2 = 3 beside the int "a", which stays 2.
    numbers.SetInt("b", numbers.GetInt("b", 7));
    numbers.SetFloat("a", numbers.GetFloat("a", 0) * 2);
    numbers.Flush(buffer);
    // Flush replaces the whole buffer, ints first and then floats, so the bool is gone.
    EXPECT_THAT(buffer.Items(), ElementsAre(FieldsAre("a", BlackboardValue(2)), FieldsAre("b", BlackboardValue(7)),
                                            FieldsAre("a", BlackboardValue(3.0f))));
}

TEST(FSMKeys, SurvivePackingAtTheTopOfTheirRanges) {
    // Neighbouring fields differ by one where both are at the top, so a swap or a bit spilling
    // over would be noticed as well as a lost one.
    const auto survives = []<class Key>(Key key) { return Key::Decode(key.Encode()) == key; };
    EXPECT_TRUE(survives(StateKey{65535, 65534}));
    EXPECT_TRUE(survives(StateEventKey{65535, 65534, 3}));
    EXPECT_TRUE(survives(EventGroupKey{65534, 65535, 32767}));
}

TEST(FSMAsset, NamesThePlaceOfEachFault) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("state": "Nap")", "states.A.state: \"Nap\""},
        {R"("state": {"Wait": {"curFrame": 1}})", "states.A.state.Wait"},
        {R"("state": {"Wait": [1, 2]})", "states.A.state.Wait: too many parameters"},
        {R"("state": {"Wait": "$nap"})", "\"$nap\" is not defined"},
        {R"("transitions": [{"to": "B"}])", "states.A: there is no state \"B\""},
        {R"("transitions": [{"to": "A", "priority": -1}])", "a priority is 0 or more"},
        {R"("transitions": [{"to": "A", "when": []}])", "leaves \"when\" out"},
        {R"("actions": [{"event": "StopMove"}])", "states.A.actions[0]: an action needs a trigger"},
        {R"("actions": [{"trigger": "OnEnter", "event": {"GetPlayer": "Keep"}}])", "an entity is always a variable"},
    };
    // These are kept apart because the cases above get a valid id put in front of them, while here
    // the id itself is at fault or absent.
    const std::pair<std::string, std::string> ids[] = {
        {R"("state": "None")", "states.A: a state needs an \"id\" of its own, from 0 to 65535"},
        {R"("id": 65536)", "from 0 to 65535"},
        {R"("id": -1)", "from 0 to 65535"},
        {R"("id": 7)", "states.A: the id 7 is also that of \"Z\""},
    };
    const auto read = [](const std::string& state) {
        // Z takes the id 7 in every document, which is what the last of the id cases collides
        // with. The closing braces end A, the states and the document.
        return JsonReader().Read<FSMAsset>(Json::Parse(R"({"states": {"Z": {"id": 7}, "A": {)" + state + "}}}"));
    };
    for (const auto& [state, error] : cases) {
        EXPECT_THAT([&] { read(R"("id": 0, )" + state); }, ThrowsMessage<DataError>(HasSubstr(error)));
    }
    for (const auto& [state, error] : ids) {
        EXPECT_THAT([&] { read(state); }, ThrowsMessage<DataError>(HasSubstr(error))) << state;
    }
}

// Rows name states by id, so neither the order of the file nor a state put in before the others changes where a
// character starts or where a transition leads.
TEST(FSMAsset, StatesKeepTheirWrittenIdsWhateverTheirOrder) {
    Field field;
    const Entity monster = field.Enemy({}, R"("New": {"id": 9, "state": {"Wait": 1}},
        "Later": {"id": 4, "transitions": [{"to": "New"}]}, "First": {"id": 0, "transitions": [{"to": "Later"}]})");
    field.Tick();
    EXPECT_EQ(field.State(monster), 0);
    EXPECT_EQ(field.NextState(monster), 4);
    // The first of these ticks enters 4 and chooses 9, the second enters 9, which has no way out.
    field.Tick(2);
    EXPECT_EQ(field.State(monster), 9);
    // Comparing the kind of state shows that the id also led to the contents written under New,
    // not just to the right number.
    EXPECT_EQ(field.world.Get<StateComponent>(monster).state.index(), FSMState(WaitState{}).index());
    EXPECT_THAT(field.log.Take(), IsEmpty());
}

}  // namespace
}  // namespace rr
