// Requests, the clock, the event queue and the end of a run.
#include "characters/character_life.h"
#include "level/level_global_data.h"
#include "presentation/effects/sfx.h"
#include "skill_bench.h"
#include "skills/character_skills.h"
#include "skills/sfx_snapshot.h"

namespace rr {
namespace {

using namespace testing;
using SkillRuns = SkillBench;

// Appends a digit to the int "log".
std::vector<std::string> Logging(std::initializer_list<std::pair<std::string, int>> digits) {
    // Each digit takes two events with the same trigger, one that multiplies by 10 and one that
    // adds: 12 becomes 120, then 123. This relies on the pair running back to back, in the order
    // given.
    std::vector<std::string> events;
    for (const auto& [trigger, digit] : digits) {
        events.push_back(trigger + " type=31 n1=log n2=log i3=10 i4=2");
        events.push_back(fmt::format("{} type=31 n1=log n2=log i3={}", trigger, digit));
    }
    return events;
}

// The digits are listed almost backwards, so the log shows that the trigger and the frame decide
// the order. Only the two events of frame 20, 5 and 6, depend on their place in the list.
TEST_F(SkillRuns, OneLongFrameRunsEveryEventInTheOrderOfTheTimeline) {
    const Entity run = Cast(Logging({{"on=2", 7},
                                     {"on=0 t1=20", 5},
                                     {"on=0 t1=20", 6},
                                     {"on=0 t1=0", 4},
                                     {"on=3 t2=20 t3=20", 3},
                                     {"on=1", 2},
                                     {"on=5", 1}}),
                            "duration=30");
    // Frame 0 alone runs four triggers: on=5, on=1, the loop's first round and then the event of
    // frame 0.
    EXPECT_EQ(Var<int>(run, "log"), 1234);
    frameSeconds = 1;
    Step();
    // The long update passes frame 30, so it adds the loop's second round at 20, both events of
    // frame 20 and finally the end trigger. The loop comes first at frame 20 although it is listed
    // later.
    EXPECT_EQ(Var<int>(run, "log"), 12343567);
    Step();
    EXPECT_FALSE(world.Exists(run));
}

TEST_F(SkillRuns, TriggersFireAsOftenAsTheirColumnsSay) {
    Give("late", 40);
    Give("off", false);
    Give("on", true);
    // A loop has a start, an interval and a last frame: 0, 10, 20, 30 make four rounds. A last
    // frame of -1 sets no limit, so 5, 15, 25, 35, 45 make five by the time the test stops. "late"
    // replaces the literal 99 with 40, which is reached.
    const std::pair<std::string, int> cases[] = {
        {"on=3 t2=10 t3=30", 4},
        {"on=3 t1=5 t2=10 t3=-1", 5},
        {"on=0 t1=49", 1},
        {"on=0 t1=55", 0},
        {"on=0 t1=99 triggerIntName1=late", 1},
        {"activeValue=1", 0},
        {"activeValue=1 activeName=on", 1},
        {"activeName=off", 0},
        {"on=9", 0},
    };
    for (const auto& [trigger, times] : cases) {
        const Entity run = Cast({trigger + " " + kCount});
        // Far enough for the event at frame 49 and too short for the one at 55.
        Step(51);
        // An event that never ran leaves "n" unwritten, which counts as 0 here.
        EXPECT_EQ(Var<int>(run, "n").value_or(0), times) << trigger;
        EXPECT_EQ(world.Get<SkillContext>(run).evtCallIndex, times) << trigger;
    }
}

TEST_F(SkillRuns, AFrameThatNeverComesHoldsBackTheLaterOnes) {
    // Frame -1 sorts ahead of frame 2 and stays at the head of the queue. Nine updates pass frame
    // 2, yet its digit is never logged.
    const Entity run = Cast(Logging({{"on=0 t1=-1", 1}, {"on=0 t1=2", 2}}));
    Step(9);
    EXPECT_EQ(Var<int>(run, "log"), std::nullopt);
}

TEST_F(SkillRuns, ALoopWithoutAnIntervalIsReported) {
    Cast({"on=3 type=23"});
    EXPECT_THAT(Complaints(),
                ElementsAre("[SkillProcessJob.Execute] Interval frame is zero. Skill id is 1. Skill event id 1."));
}

TEST_F(SkillRuns, APauseStopsTheClockAndTheCooldown) {
    const Entity run = Cast({}, "duration=60 cd=1500");
    const auto cooldown = [&] { return SkillCDSharedDatas::Instance().GetCoolDownTime(IndexOf(caster), kSkill); };
    LevelGlobalData::Instance().levelPause = true;
    Step(120);
    // Still the full 1.5 seconds after 120 paused updates; the tolerance covers the one that Cast
    // itself uses up.
    EXPECT_NEAR(cooldown(), 1.5f, 0.02f);
    LevelGlobalData::Instance().levelPause = false;
    // The pause must not count towards the 60 frames, so the run is still unfinished after these
    // 58 and gone after 5 more.
    Step(58);
    EXPECT_FALSE(world.Has<SkillFinishTag>(run));
    Step(5);
    EXPECT_FALSE(world.Exists(run));
    // 63 updates take 1.05 seconds off, and Cast's own takes about 0.02. The 27 that follow are
    // worth 0.45, just enough to use up the rest.
    EXPECT_NEAR(cooldown(), 0.43f, 0.02f);
    Step(27);
    EXPECT_FALSE(SkillCDSharedDatas::Instance().IsCoolDown(IndexOf(caster), kSkill));
    EXPECT_TRUE(world.Get<Buffer<SkillCD>>(caster).empty());
}

TEST_F(SkillRuns, AUnitsCooldownIsItsAttributeAndEveryCooldownIsPublished) {
    world.Set(caster, CharacterTypeInfo{CharacterType::Minion});
    Atbs(caster).SetAtb(AtbType::CDTime, 3000);
    // Each enemy has an index of its own, so its cooldown is a separate entry; with the caster's
    // that makes 601.
    for (int i = 0; i < 600; ++i) world.Append(Enemy({0, 0}), SkillCD{-1, 9});
    Cast({}, "cd=100");
    // For a minion the attribute's 3000 thousandths count, not the 100 in the skill's row.
    EXPECT_NEAR(SkillCDSharedDatas::Instance().GetCoolDownTime(IndexOf(caster), kSkill), 3, 0.02f);
    EXPECT_EQ(SkillCDSharedDatas::Instance().cdTimes.size(), 601);
}

TEST_F(SkillRuns, ASkillThatNeedsItsTargetStallsWithoutItAndStillEnds) {
    target = Enemy({1, 0});
    const Entity run = Cast({std::string("on=3 t2=1 t3=-1 ") + kCount}, "duration=30 skillTrait=2");
    Forbid(target, ForbidFlagType::ForbidSelected);
    Step(10);
    // Only frame 0 has counted: the loop fires every frame, but not while the target can't be
    // selected.
    EXPECT_EQ(Var<int>(run, "n"), 1);
    Forbid(target, ForbidFlagType::ForbidSelected, false);
    Step();
    // The clock went on during the stall, so one update makes up for all the missed frames.
    // Whether it reaches frame 10 or 11 depends on float rounding, hence two accepted values.
    EXPECT_THAT(Var<int>(run, "n"), Optional(AnyOf(11, 12)));
    Forbid(target, ForbidFlagType::ForbidSelected);
    // The target is lost again, yet 33 updates in all bring the run past frame 30 and end it.
    Step(22);
    EXPECT_FALSE(world.Exists(run));
}

TEST_F(SkillRuns, EndSkillDropsTheRestOfTheUpdateAndEndsInTheNext) {
    const Entity run =
        Cast({kCount, "type=23 i1=0", "type=777", kCount, "type=23 i1=1", kCount, "on=2 type=40 n2=end"});
    // The ending with i1=0 does nothing and the unknown type 777 is passed over, so the second
    // count still runs. The third stands behind the real ending and is dropped.
    EXPECT_EQ(Var<int>(run, "n"), 2);
    // Counts events taken from the queue, including the unknown one and the ending itself.
    EXPECT_EQ(world.Get<SkillContext>(run).evtCallIndex, 5);
    Step();
    // Tests that the variable exists, not its value: the end trigger ran in this update, and the
    // run is destroyed only in the next.
    EXPECT_TRUE(Var<float>(run, "end"));
    Step();
    EXPECT_FALSE(world.Exists(run));
}

TEST_F(SkillRuns, AtMost101EventsRunInOneUpdate) {
    const Entity run = Cast({std::string("on=3 t1=1 t2=1 t3=150 ") + kCount});
    // Three seconds cover all 150 frames of the loop in a single update.
    frameSeconds = 3;
    Step(2);
    // The second update adds nothing to the 101, so the remaining events aren't made up there.
    EXPECT_EQ(Var<int>(run, "n"), 101);
    EXPECT_THAT(Complaints(), ElementsAre("Count of skill events of Skill1 is 150. Is it too many?"));
}

TEST_F(SkillRuns, OnlyTheNewestSkillFreesTheCaster) {
    CharacterRunningSkill& running = world.Get<CharacterRunningSkill>(caster);
    // Cast sends its request without marking the caster as busy, so the test does it.
    running.skillID = kSkill;
    Cast({}, "duration=5");
    const Entity second = Cast({}, "duration=20");
    Step(10);
    // The first skill has ended by now. It must leave the caster alone, because the entity noted
    // there is the second one.
    EXPECT_EQ(running.skillEntity, second);
    Step(15);
    EXPECT_THAT(running, FieldsAre(0, kNullEntity));
}

TEST_F(SkillRuns, ACasterDoesNotWaitForASkillThatItWillNeverOwn) {
    DefineSkill({});
    // The unknown skill has to come first: NewestRun finds nothing only while no other run exists.
    // The second request asks for a player with a monster's index, so a run starts but the caster
    // is freed all the same.
    for (const auto& [kind, skillID] :
         {std::pair(CastSkillEntityType::Monster, 404), {CastSkillEntityType::Player, kSkill}}) {
        world.Set(caster, CharacterRunningSkill{skillID});
        const Entity run = Request(EventIDs::EventRequestSkill, RequestSkill{kind, IndexOf(caster), skillID});
        EXPECT_EQ(world.Get<CharacterRunningSkill>(caster).skillID, 0);
        EXPECT_EQ(world.Exists(run), skillID == kSkill);
    }
}

TEST_F(SkillRuns, ACasterKilledAsItAsksCastsNothingUnlessTheSkillIsForTheDead) {
    DefineSkill({});
    world.Add(caster, CharacterStatus{.status = CharacterStatusType::Dead});
    // The refused case comes first for the same reason, as a run left by the other would be taken
    // for its result.
    for (const bool needsLivingCaster : {true, false}) {
        world.Set(caster, CharacterRunningSkill{kSkill});
        RequestSkill request{CastSkillEntityType::Monster, IndexOf(caster), kSkill};
        request.needsLivingCaster = needsLivingCaster;
        EXPECT_EQ(world.Exists(Request(EventIDs::EventRequestSkill, request)), !needsLivingCaster);
        // A refused request must reset the skill to 0, or the caster would wait for a run that
        // never starts.
        EXPECT_EQ(world.Get<CharacterRunningSkill>(caster).skillID, needsLivingCaster ? 0 : kSkill);
    }
}

TEST_F(SkillRuns, APooledEntityNoLongerAnswersToItsOldIndex) {
    EXPECT_EQ(world.Get<SkillContext>(Cast({})).owner, caster);
    // IndexOf still reads 10001 from CharacterInfo, but the Monster component now says 777, so the
    // request finds no owner. Once both say 777, it does.
    world.Get<Monster>(caster).index = 777;
    EXPECT_EQ(world.Get<SkillContext>(Cast({})).owner, kNullEntity);
    world.Get<CharacterInfo>(caster).index = 777;
    EXPECT_EQ(world.Get<SkillContext>(Cast({})).owner, caster);
    // A disabled entity keeps its components, so IndexOf still works and only the lookup of the
    // owner fails.
    world.SetEnabled(caster, false);
    EXPECT_EQ(world.Get<SkillContext>(Cast({})).owner, kNullEntity);
}

TEST_F(SkillRuns, BeforeSkillEventsCanChangeWhereAnEffectStartsAndHowLongItLasts) {
    target = Enemy({9, 0});
    Enemy({0, 2});
    // Both events run before the effect is placed. The search reaches 5 units, which leaves out
    // the target at 9 and puts the enemy at (0, 2) into $target; "life" then replaces the endless
    // duration with 3 frames.
    const Entity effect = Launch({"on=5 type=4 i1=5000 n2=$owner i4=1 n5=$target", "on=5 type=31 n1=life i2=3"},
                                 "initPos=2 durationName=life");
    EXPECT_THAT(world.Get<LocalTransform>(effect).position, IsNear(Vec3(0, 0, 2)));
    Step(6);
    EXPECT_FALSE(world.Exists(effect));
}

TEST_F(SkillRuns, AnEffectInheritsFromItsCreatorUnlessItIsOnlyRendered) {
    Give("power", 7);
    DefineEffect({});
    for (const bool onlyRender : {false, true}) {
        Cast({fmt::format("type=21 i1={} i5={:d}", kEffect, onlyRender)}, "skillTrait=1 tlValue=2");
        Step();
        // The effect starts after the skill that creates it, so it is the newest run.
        const SkillContext& effect = world.Get<SkillContext>(NewestRun());
        EXPECT_EQ(effect.owner, caster);
        EXPECT_EQ(Var<int>(effect.self, "power").has_value(), !onlyRender);
        EXPECT_EQ(effect.skillTraitType == SkillTraitType::SelectOnTheWall, !onlyRender);
        EXPECT_EQ(effect.targetLocationType.value == TargetLocationType::GroundOnly, !onlyRender);
        EXPECT_EQ(world.Exists(world.Get<SFXLastOne>(effect.self).lastOne), !onlyRender);
        // The snapshot of the creator's variables must be used up in both cases, even when the
        // effect doesn't inherit them.
        EXPECT_TRUE(world.Singleton<Buffer<SFXBlackboardRecorder>>()->empty());
    }
}

TEST_F(SkillRuns, EverySnapshotHasAKeyOfItsOwn) {
    // The id in the cells overrides the default one, so this effect is stored as 100001.
    DefineEffect({}, "id=100001");
    const std::string create = "type=21 i1=100001";
    // The first skill creates an effect at n = 1 and another at n = 2, the second skill two at n =
    // 1. Separate keys are what let each effect find the value from its own moment.
    Cast({kCount, create, kCount, create});
    Cast({kCount, create, create});
    Step();
    std::set<int64_t> keys;
    for (const RequestSFX& request : Sent<RequestSFX>(EventIDs::EventRequestSFX)) {
        // The top four bits of a snapshot's key hold 3.
        EXPECT_EQ(request.varIndex >> 60, 3);
        keys.insert(request.varIndex);
    }
    EXPECT_THAT(keys, SizeIs(4));
    std::vector<int> inherited;
    for (const Entity effect : world.Each<SFX>().Entities()) inherited.push_back(Var<int>(effect, "n").value_or(0));
    EXPECT_THAT(inherited, UnorderedElementsAre(1, 2, 1, 1));
}

TEST_F(SkillRuns, ADroppedEffectRequestTakesItsSnapshotWithIt) {
    DefineEffect({});
    const Entity gone = world.Create();
    world.Destroy(gone);
    // Taken before the loop. Each pass adds a snapshot and the entity in its SFXLastOne, so an
    // equal count afterwards means that both were destroyed and no effect was left behind.
    const size_t entities = world.EntityCount();
    const RequestSFX ofADepartedCaster{
        .entityType = CastSkillEntityType::Monster, .characterIndex = 9999, .sfxID = kEffect, .varIndex = 5};
    // Three ways to be dropped: a row that doesn't exist, a caster that can't be found and an
    // asker already destroyed. The last one logs nothing, so only two complaints follow.
    for (const RequestSFX& request : {RequestSFX{.sfxID = 404, .varIndex = 5}, ofADepartedCaster,
                                      RequestSFX{.sfxID = kEffect, .onCreateResult = gone, .varIndex = 5}}) {
        auto& recorder = *world.Singleton<Buffer<SFXBlackboardRecorder>>();
        recorder.push_back({5, world.Create(Blackboard{}, SFXLastOne{world.Create()})});
        Request(EventIDs::EventRequestSFX, request);
        EXPECT_EQ(world.EntityCount(), entities);
        EXPECT_TRUE(recorder.empty());
    }
    EXPECT_THAT(Complaints(),
                ElementsAre("Fail to Create SFX with id 404, as excel not find!",
                            fmt::format("[SFXSystem.InitSFXPose] Owner entity does not exist. ID: {}", kEffect)));

    const Entity asker = world.Create();
    const Entity effect = Request(EventIDs::EventRequestSFX, RequestSFX{.entityType = CastSkillEntityType::Monster,
                                                                        .characterIndex = IndexOf(caster),
                                                                        .sfxID = kEffect,
                                                                        .onCreateResult = asker});
    EXPECT_EQ(world.Get<SFXCreateResult>(asker).sfxEntity, effect);
}

TEST_F(SkillRuns, AllRunsOfAnUpdateDrawFromOneStream) {
    DefineSkill({"type=42 i2=1000000 n3=roll"});
    for (int i = 0; i < 500; ++i) {
        EventDispatcher::DispatchEvent(EventIDs::EventRequestSkill,
                                       RequestSkill{CastSkillEntityType::Monster, IndexOf(caster), kSkill}, world);
    }
    Step(2);
    // Rebuilds the stream from the clock of the update in which the events ran. If each run
    // started a stream of its own from that time, all 500 would roll the same number.
    Random stream = Random::ForUpdate(static_cast<float>(world.Time().elapsedTime));
    ASSERT_EQ(world.Each<SkillTag>().Count(), 500);
    // The expected numbers are drawn in the order the runs are listed, so one draw too many or too
    // few would shift all that follow; ASSERT stops at the first mismatch.
    for (const Entity run : world.Each<SkillTag>().Entities())
        ASSERT_EQ(Var<int>(run, "roll"), stream.NextInt(1000000));
}

}  // namespace
}  // namespace rr
