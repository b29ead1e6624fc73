/*
 * Checks how states are added, stacked, replaced, renewed and ended on a character in a running
 * level. States are defined as table rows, requested by messages, and observed in the owner's
 * buffer of CharacterStateGroup. IDs given to one call of Add or Delete meet in the same update,
 * while separate calls are some frames apart, so the way a test groups them is part of what it
 * checks.
 */
#include "characters/character_life.h"
#include "characters/forbid_flag.h"
#include "level/level_global_data.h"
#include "triggers/state_battle.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

using namespace testing;
using CharacterStates = StateBattle;

TEST_F(CharacterStates, StackingAndExclusionDecideWhatASecondRequestDoes) {
    struct Case {
        const char* running;
        const char* requested;  // null for the same state again
        bool keepsFirst;
        bool addsSecond;
    };
    // The overlay rows ask for the same state twice: -1 stacks freely, 1 and 2 are limits, 0
    // replaces. A shared mutexID other than 0 and -1 excludes, and the higher mutexPriority wins.
    // With equal priority mutexNextID takes over, but 777 has no row, so the running state stays
    // and the request is dropped.
    const Case cases[] = {
        {"overlay=-1 mutexID=1", nullptr, true, true},
        {"overlay=1", nullptr, true, false},
        {"overlay=2", nullptr, true, true},
        {"overlay=0", nullptr, false, true},
        {"overlay=0 mutexID=-1", nullptr, true, true},
        {"mutexID=0", "mutexID=0", true, true},
        {"mutexID=1", "mutexID=2", true, true},
        {"mutexID=1", "mutexID=1", false, true},
        {"mutexID=1 mutexPriority=1", "mutexID=1", true, false},
        {"mutexID=1 mutexNextID=777", "mutexID=1 mutexPriority=1", false, true},
        {"mutexID=1 mutexNextID=777", "mutexID=1", true, false},
    };
    for (const auto& [running, requested, keepsFirst, addsSecond] : cases) {
        SCOPED_TRACE(fmt::format("{}, then {}", running, requested ? requested : "again"));
        const int first = State({}, running);
        const int second = requested ? State({}, requested) : first;
        Add({first});
        // Serials tell two groups of the same state apart, which IDs could not.
        const int32_t serial = Groups().at(0).serial;
        Add({second});
        EXPECT_EQ(Groups().at(0).serial == serial, keepsFirst);
        // If the request was refused, the last group is still the first one and has its serial.
        EXPECT_EQ(Groups().back().serial != serial, addsSecond);
        // Leaves the owner without states, as the next case takes the group at place 0 for its
        // own.
        Delete({first, second});
    }
}

TEST_F(CharacterStates, ASourceReplacesOnlyItsOwnState) {
    // This scope limits replacement to the same source: of three requests, the second from
    // `source` replaces only the first from `source`.
    const int state = State({}, "mutexScope=1");
    PostAdd(state, Keep());
    Add({state, state});
    EXPECT_THAT(Groups(), ElementsAre(Field(&CharacterStateGroup::srcEntity, Keep()),
                                      Field(&CharacterStateGroup::srcEntity, source)));
}

TEST_F(CharacterStates, AnExpiryRemovesOnlyTheStackThatRanOut) {
    // The time comes from the source's variable X, in seconds. While X is unset, the 5000 ms of
    // the row apply.
    const int state = State({}, "overlay=-1 durationName=X duration=5000");
    Add({state});
    Variables(source).Set("X", 0.1f);
    Add({state});
    Run(0.3s);
    // The field holds the full time of the state, not what is left, or it would have fallen below
    // 5 by now.
    EXPECT_THAT(Groups(), ElementsAre(Field(&CharacterStateGroup::duration, FloatEq(5))));
}

TEST_F(CharacterStates, AStateRenewedAtAnyMomentOfItsExpiryRunsItsFullTime) {
    const int state = State({}, "duration=100");
    // Moves the renewal frame by frame from well before the end of the 100 ms to after it,
    // including the updates in which the old state is being removed.
    for (int frames = 0; frames < 9; ++frames) {
        Add({state});
        RunFrames(frames);
        Add({state});
        RunFrames(3);
        EXPECT_THAT(States(), ElementsAre(state)) << frames;
        Run(0.2s);
        EXPECT_THAT(States(), IsEmpty());
    }
}

TEST_F(CharacterStates, ASpentShieldEndsItsStateEvenAfterAnUpgrade) {
    const int upgrade = State({"type=20 dataInt1=2"});
    const int state = State({}, fmt::format("mutexNextID={}", upgrade));
    const int hit = State({"type=2 dataInt1=-10 dataInt2=-1"}, "overlay=-1 duration=1");
    // The second request upgrades the state: its group keeps the ID of `state` but now has the
    // shield of `upgrade`, good for two hits. This hit uses up the first.
    Add({state, state, hit});
    Run(0.1s);
    EXPECT_THAT(States(), ElementsAre(state));
    // One hit spends the shield and the other costs 10 points, leaving 990.
    Add({hit, hit});
    Run(0.1s);
    EXPECT_THAT(States(), IsEmpty());
    EXPECT_EQ(Hp(), 990);
}

TEST_F(CharacterStates, AreAnnouncedAndStandStillInAPause) {
    Heard<TriggerParams> entered(EventIDs::EventTriggerStateEnter), left(EventIDs::EventTriggerStateExit);
    LevelGlobalData::Instance().levelPause = true;
    const int burn = State({"type=2 dataInt1=-1"}, "duration=50");
    Add({burn});
    Run(0.5s);
    // One point goes when the state begins. The pause then stops both further ticks and the 50 ms
    // of the state.
    EXPECT_EQ(Hp(), 999);
    EXPECT_THAT(States(), ElementsAre(burn));
    PostDelete(burn, Keep());
    // One frame more than usual, because the exit is itself announced by a message.
    RunFrames(kDelivery + 1);
    EXPECT_THAT(entered, ElementsAre(FieldsAre(source, owner)));
    // The exit names the one who removed the state, not the one who gave it.
    EXPECT_THAT(left, ElementsAre(FieldsAre(Keep(), owner)));
}

TEST_F(CharacterStates, RefuseWhatTheOwnerIsImmuneToAndWhatHasNoSource) {
    Get<ForbidFlag>(owner).SetForbidFlag(ForbidFlagType::ForbidDebuff, SystemType::SkillSystem, true);
    const int fireproof = State({"type=8 dataInt1=2"});
    const int mixed = State({"type=2 dataInt1=-5", "type=4 dataInt1=-50"});
    // The first is a debuff by its group's type and is refused whole; 777 has no row. The last is
    // accepted, but `fireproof` blocks its effect of type 2, so only the slow acts: 1000 becomes
    // 500 and no points are lost.
    Add({State({}, "type=2"), 777, fireproof, mixed});
    EXPECT_EQ(Hp(), 1000);
    EXPECT_EQ(Atb(owner, AtbType::MoveSpeed), 500);

    PostAdd(mixed, kNullEntity);
    PostDelete(mixed, kNullEntity);
    // Seventeen effects add 1 each, but only 15 are taken up, so the rate ends at 15. The state
    // itself still counts.
    const int crowded = State(std::vector<std::string>(17, "type=11 dataInt1=3 dataInt3=1"));
    Add({crowded});
    EXPECT_THAT(States(), ElementsAre(fireproof, mixed, crowded));
    EXPECT_EQ(Atb(owner, AtbType::CriticalRate), 15);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Add state"), HasSubstr("Del state"), HasSubstr("more than 15")));
}

TEST_F(CharacterStates, OutliveTheirSourceWhoIsCreditedWithTheKill) {
    // Ten hits of 100, 400 ms apart, are needed: the owner is still alive after the 3 s and dies
    // within the next 1.2 s.
    Add({State({"type=2 dataInt1=-100 dataInt2=400"})});
    SetAtb(source, AtbType::Hp, 0);
    Run(3s);
    // The dead source is disabled by now, so the credit below cannot come from a living character.
    ASSERT_FALSE(GetWorld().IsEnabled(source));
    Heard<TriggerParams> deaths(EventIDs::EventTriggerChaDead);
    Run(1.2s);
    EXPECT_THAT(deaths, ElementsAre(FieldsAre(source, owner)));
    EXPECT_THAT(States(), IsEmpty());
}

}  // namespace
}  // namespace rr
