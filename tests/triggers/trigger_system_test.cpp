/*
 * Runs triggers inside a live level, from the event that wakes them to what their actions leave
 * behind. The usual path is to store a trigger's rows, restart the level, give an instance to the
 * owner, post a hurt event and let frames pass before looking at states, variables or skills. The
 * last test stores no rows and relies on the content's own.
 */
#include "characters/character_life.h"
#include "characters/forbid_flag.h"
#include "engine/math/geometry.h"
#include "skills/character_skills.h"
#include "skills/skill_context.h"
#include "skills/skill_requests.h"
#include "tables/rows/trigger_rows.h"
#include "triggers/state_battle.h"
#include "triggers/trigger_instances.h"

namespace rr {
namespace {

using namespace testing;

class Triggers : public StateBattle {
protected:
    static constexpr int kTrigger = 9000;
    static constexpr int kHappenedToMe = 1;  // a condition of the content

    // Starts the level afresh, since templates are made as it begins, and gives the trigger to the owner.
    void Carry(TriggerTimingType timing, FixedList128<int> conditions, const std::vector<std::string>& actions) {
        ExcelTriggerList row{.id = kTrigger, .triggerTiming = static_cast<int>(timing), .conditionIDs = conditions};
        // Incremented before use, so two actions get 9001 and 9002, listed in the order in which
        // they are to run.
        int actionID = kTrigger;
        for (const std::string& action : actions) {
            tables.Put<ExcelTriggerAction>(fmt::format("id={} {}", ++actionID, action));
            row.actionIDs.push_back(actionID);
        }
        tables.Put(row);
        // The rows must be stored before this restart, or the new templates would lack them. The
        // pair is spawned after it, so a test should read owner and source after Carry, not
        // before.
        Leave();
        Enter();
        SpawnPair();
        GiveTrigger(owner);
    }

    Entity GiveTrigger(Entity carrier) {
        return InstantiateTrigger(GetWorld(), carrier, kTrigger, Variables(carrier), TriggerOrigin::Spawn);
    }

    void Hurt(Entity victim) {
        Post(EventIDs::EventTriggerHurt, TriggerParams{source, victim});
        // Twice the wait that a single post gets elsewhere here, which leaves time for what the
        // actions request in turn.
        RunFrames(2 * kDelivery);
    }
};

TEST_F(Triggers, RunOnEveryonesEventsUnlessAConditionSaysOtherwise) {
    const int mark = State({});
    const std::string markMe = fmt::format("actionType=1 actionDataName1=触发器携带者 actionDataInt2={}", mark);
    Carry(TriggerTimingType::ChaHurt, {}, {markMe});
    Hurt(Keep());
    EXPECT_THAT(States(), ElementsAre(mark));

    tables.Put<ExcelTriggerCondition>("id=9000 triggerType=0");
    // Neither the condition of type 0 nor 777, for which no row is stored here, blocks the
    // trigger, and the action of type 0 does not stop markMe after it. That leaves kHappenedToMe
    // to decide.
    Carry(TriggerTimingType::ChaHurt, {9000, 777, kHappenedToMe}, {"actionType=0", markMe});
    Hurt(Keep());
    EXPECT_THAT(States(), IsEmpty());
    Hurt(owner);
    EXPECT_THAT(Groups(), ElementsAre(Field(&CharacterStateGroup::srcEntity, owner)));
}

TEST_F(Triggers, AnActionFindsAStatesSourceForTheActionsAfterIt) {
    const int mark = State({});
    // The first action puts the state's source into X, the second writes the victim's position
    // into Y of whoever X is, and the third removes the state. The removal comes last, as without
    // the state there is no source to find.
    Carry(TriggerTimingType::ChaHurt, {},
          {fmt::format("actionType=5 actionDataInt1={} actionDataName2=X actionDataName3=触发目标", mark),
           "actionType=8 actionDataName1=X actionDataInt1=3 actionDataName2=Y actionDataName3=触发目标位置",
           fmt::format("actionType=7 actionDataName1=触发目标 actionDataInt2={}", mark)});
    PostAdd(mark, Keep());
    RunFrames(kDelivery);
    Hurt(owner);
    EXPECT_EQ(Variables(Keep()).Get<Vec3>("Y"), Position(owner));
    EXPECT_THAT(States(), IsEmpty());

    // This victim has no such state, so the lookup fails. Had X survived from the run before, Y
    // would now be the position of source.
    Hurt(source);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("has not srcEntity")));
    EXPECT_EQ(Variables(Keep()).Get<Vec3>("Y"), Position(owner));
}

TEST_F(Triggers, CastingBreaksTheRunningSkillAndAnEffectInheritsTheCastersVariables) {
    Carry(TriggerTimingType::ChaHurt, {},
          {"actionType=3 actionDataName1=触发目标 actionDataInt2=10010 actionDataName3=触发来源",
           fmt::format("actionType=6 actionDataName1=触发目标 actionDataInt2={} actionDataName3=触发来源", kAura)});
    Heard<RequestSkill> casts(EventIDs::EventRequestSkill);
    Variables(owner).Set("X", 42);
    const Entity running = GetWorld().Create(SkillContext{});
    Get<CharacterRunningSkill>(owner) = {77, running};
    // A victim without components neither casts nor starts an effect, so the single entries
    // expected below come from the owner's hurt.
    Hurt(GetWorld().Create());
    Hurt(owner);

    EXPECT_TRUE(Get<SkillContext>(running).isBreak);
    EXPECT_EQ(Get<CharacterRunningSkill>(owner).skillID, 10010);
    EXPECT_THAT(casts, ElementsAre(Field(&RequestSkill::target, source)));
    std::vector<int32_t> inherited;
    GetWorld().Each<const SkillContext, const Blackboard>().Run([&](const SkillContext& run, const Blackboard& own) {
        if (run.skillID == kAura) inherited.push_back(own.Get<int32_t>("X"));
    });
    EXPECT_THAT(inherited, ElementsAre(42));
}

TEST_F(Triggers, ARemovalTakesTheNewestInstanceAndNoneIsGivenToThePooled) {
    Carry(TriggerTimingType::ChaHurt, {}, {});
    const Entity newer = GiveTrigger(owner);
    // The request names the trigger, not the instance, though the owner holds two of them by now.
    Post(EventIDs::EventRemoveTrigger, RemoveTriggerRequest{owner, kTrigger});
    RunFrames(kDelivery);
    EXPECT_FALSE(GetWorld().Exists(newer));
    EXPECT_THAT(TriggerSharedData::Instance().Waiting(TriggerTimingType::ChaHurt), SizeIs(1));

    SetAtb(owner, AtbType::Hp, 0);
    Run(2s);
    EXPECT_FALSE(GiveTrigger(owner));
}

TEST_F(Triggers, ALoopThatRemovesItselfRunsOnce) {
    const int mark = State({});
    // Removing the running trigger does not cut its run short: the second action still leaves its
    // mark. The 0.2 seconds leave room for more loops, and a single mark shows there were none.
    Carry(TriggerTimingType::Loop, {},
          {"actionType=4 actionDataInt1=1",
           fmt::format("actionType=1 actionDataName1=触发器携带者 actionDataInt2={}", mark)});
    Run(0.2s);
    EXPECT_THAT(States(), ElementsAre(mark));
    EXPECT_THAT(Get<Buffer<TriggerEntityRef>>(owner).Items(), IsEmpty());
}

TEST_F(Triggers, OnlyTheJellyThatDiesSplits) {
    constexpr int kJelly = 1008;
    constexpr int kJellet = 1009;
    const Entity jelly = Spawn(kJelly, {-9, 3});
    // Stands 18 away from the first, so a jellet of its own would land in the list below with a
    // distance far above 1.
    Spawn(kJelly, {9, 3});
    SetAtb(jelly, AtbType::Hp, 0);
    RunFrames(10);
    std::vector<float> distances;
    GetWorld().Each<const CharacterInfo>().Run([&](Entity character, const CharacterInfo& info) {
        if (info.spawnID == kJellet) distances.push_back(GroundDistance(Position(character), Position(jelly)));
    });
    EXPECT_THAT(distances, ElementsAre(Lt(1), Lt(1), Lt(1)));
}

}  // namespace
}  // namespace rr
