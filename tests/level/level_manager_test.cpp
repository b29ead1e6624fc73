/*
 * Plays whole levels from entry to exit and checks the clock, the events, the spawn batches, the
 * pause and the cleaning up. Most tests use a Battle, which is already inside a level once it is
 * built; those that watch the start therefore leave and enter again, or use a bare TestGame. The
 * pause lives in shared global data and the level manager outlasts a single level, so several
 * tests look at what one level hands on to the next.
 */
#include "level/level_manager.h"

#include <gmock/gmock.h>

#include "characters/avoidance/obstacle_edge.h"
#include "engine/core/time.h"
#include "level/level_end_systems.h"
#include "level/level_gui_manager.h"
#include "level/level_system.h"
#include "level/scene/polygon_area_messages.h"
#include "level/scene/scene_prop_messages.h"
#include "level/train/track.h"
#include "level/train/train_system_extensions.h"
#include "presentation/effects/sfx.h"
#include "skills/skill_context.h"
#include "support/battle.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/stage_rows.h"

namespace rr {
namespace {

using namespace testing;

// An event that the test can hear.
std::string Tip(int id, std::string_view trigger, std::string_view more = "") {
    // The extra text lands inside the event object, after the action, so it has to begin with a
    // comma.
    return fmt::format(R"({{"levelTrigger": {}, "action": {{"CloseLevelTips": {{"tipsID": {}}}}} {}}})", trigger, id,
                       more);
}

auto IsTip(int id) { return Field(&LevelTipsMsg::tipsID, id); }

// The row has two spawn IDs, so spawnNum in the cells needs two counts as well.
void PutBatch(TestTables& tables, int id, std::string_view cells) {
    tables.Put<ExcelLevelSpawnBatch>(fmt::format(
        "id={} levelStageID={} spawnID=1001|1002 camp=1 markID=5 hpMultiple=1 {}", id, kSandboxStage, cells));
}

bool BattleIsPaused() { return LevelGlobalData::Instance().levelPause; }

TEST(LevelManager, BuildsAWalledWorldThatIsPausedUntilItsSceneArrives) {
    Battle battle({.tables = [](TestTables& tables) { tables.Constant("InitialGold", "int", "150"); }});
    // The battle has already entered its level. Leaving it lets the test start listening before
    // the next entry and see the world without the level's resources.
    battle.Leave();
    World& world = battle.GetWorld();
    EXPECT_FALSE(world.Singleton<LevelGameResource>());
    const Heard<EventBeginLevel> begun(EventIDs::EventBeginLevel);

    battle.EnterLevel(kSandboxStage, LevelConfigPath("Sandbox"));
    EXPECT_TRUE(BattleIsPaused());
    // The 150 is the InitialGold put into the constants above.
    EXPECT_THAT(*world.Singleton<LevelGameResource>(), FieldsAre(0, 150, 0));
    ASSERT_TRUE(battle.RunUntil([] { return !BattleIsPaused(); }, 10));
    EXPECT_TRUE(world.Singleton<TrainTrackLength>());
    EXPECT_GT(battle.Level().LevelTime(), 0) << "the clock does not wait for the scene";
    EXPECT_THAT(begun, ElementsAre(FieldsAre(kSandboxStage)));

    const LevelConfig& config = *battle.Level().CurrentLevel();
    // levelExtends is the full size of the level, so half of it lies on either side of the center.
    const Vec2 min = config.levelCenter - config.levelExtends / 2.0f;
    const Vec2 max = config.levelCenter + config.levelExtends / 2.0f;
    const auto at = [](float x, float z) { return Field(&ObstacleVertex::position, Vec2(x, z)); };
    // The left wall is a strip 2 wide that lies outside the level. Its corners run from the outer
    // one at min.y along the inner edge and back to the outer one at max.y, and ElementsAre checks
    // that order too.
    EXPECT_THAT(battle.Get<Buffer<ObstacleVertex>>(world.Singleton<BoundsEntities>()->leftBounds).Items(),
                ElementsAre(at(min.x - 2, min.y), at(min.x, min.y), at(min.x, max.y), at(min.x - 2, max.y)));
}

TEST(LevelManager, BatchesArriveOnTheClockAndSetTheExperienceThresholds) {
    Battle battle({.tables = [](TestTables& tables) {
        PutBatch(tables, 9001, "startTime=1 intervalTime=0.5 spawnTimes=3 spawnNum=2|1 wave=1");
        PutBatch(tables, 9002, "startTime=3 spawnTimes=1 spawnNum=0|0 wave=3");
        PutBatch(tables, 9003, "startTime=2.5 intervalTime=0 spawnTimes=2 spawnNum=1|0 wave=2");
        PutBatch(tables, 9004, "startTime=1 spawnTimes=0 spawnNum=50|0 wave=1");
    }});
    EXPECT_THAT(battle.TakeErrors(),
                ElementsAre(HasSubstr("ExcelLevelSpawnBatch(id:9004) error: excel.spawnTimes is 0")));
    // The thresholds add up the monsters of the waves: 3 rounds of 2 + 1 make 9, and the 2 rounds
    // of 1 in wave 2 make 11. Wave 3 brings no monster and gets no entry, and the 50 of the
    // refused batch 9004 are not counted.
    EXPECT_THAT(battle.GetWorld().Singleton<LevelExps>()->levelExps, ElementsAre(9, 11));

    // Batch 9001 brings 3 monsters each at 1, 1.5 and 2 s, so 9 stand at 2.3 s, and batch 9003
    // adds one at 2.5 s. Batch 9002 spawns nobody at 3 s but still moves the wave to 3.
    const struct {
        float time;
        size_t monsters;
        int wave;
    } moments[] = {{0.95f, 0, 0}, {1.3f, 3, 1}, {2.3f, 9, 1}, {2.8f, 10, 2}, {3.5f, 10, 3}};
    for (const auto& [time, monsters, wave] : moments) {
        while (battle.Level().LevelTime() < time) battle.RunFrames();
        EXPECT_EQ(battle.GetWorld().Each<const Monster>().Count(), monsters) << time;
        EXPECT_EQ(battle.Level().wave, wave) << time;
    }
}

TEST(LevelManager, VisitsEveryFrameOfASlowUpdateAndRunsTheEventsOfItsTwoEnds) {
    // The events are listed against the order in which they are due, so the order heard comes from
    // the triggers. Being inactive silences the Time event with tip 9 but not the LevelEnd event
    // with tip 4.
    Battle battle(
        {.events = fmt::format("[{}, {}, {}, {}, {}, {}, {}]", Tip(4, R"("LevelEnd")", R"(, "active": false)"),
                               Tip(3, R"({"Time": 1.06})"), Tip(2, R"({"Loop": [1, 0.02, 1.04]})"),
                               Tip(1, R"("LevelBegin")"), Tip(9, R"({"Time": 1})", R"(, "active": false)"),
                               Tip(9, R"({"Loop": [1]})"), Tip(9, R"("Time")"))});
    // The level starts twice, once with the battle and once below, which gives two errors for each
    // of the two faulty events. The listener comes in between, so that it hears one start only,
    // including LevelBegin.
    battle.Leave();
    const Heard<LevelTipsMsg> tips(EventIDs::EventPlayShowTips);
    battle.Enter();
    // An update of 0.1 s spans 6 frames. The Loop is due on frames 60, 61 and 62 and the Time on
    // 63, so looking at just one frame per update would lose some of them.
    for (int i = 0; i < 15; ++i) battle.GetGame().RunFrame(0.1);
    battle.Leave();

    EXPECT_THAT(tips, ElementsAre(IsTip(1), IsTip(2), IsTip(2), IsTip(2), IsTip(3), IsTip(4)));
    // A Loop or a Time that lacks its times is left out at each start, with a word.
    EXPECT_THAT(battle.TakeErrors(), AllOf(SizeIs(4), Each(AnyOf(HasSubstr("Event 5 of"), HasSubstr("Event 6 of")))));
}

TEST(LevelManager, AStoppedClockSkipsTheTimesThatItsFramesPass) {
    Battle battle(
        {.events = fmt::format(
             R"([{{"levelTrigger": {{"Time": 1}}, "action": {{"StopAccTime": {{"stopAccTime": true}}}}}}, {}, {}])",
             Tip(1, R"({"Time": 1.2})"), Tip(2, R"({"Time": 2})"))});
    const Heard<LevelTipsMsg> tips(EventIDs::EventPlayShowTips);
    ASSERT_TRUE(battle.RunUntil([&] { return battle.Level().stopAccTime; }));
    const float stoppedAt = battle.Level().LevelTime();
    // The clock stands at about 1 s, yet these frames go on and pass the 1.2 s of the first event,
    // which is then lost for good.
    battle.Run(0.5s);
    EXPECT_EQ(battle.Level().LevelTime(), stoppedAt);
    EXPECT_FALSE(BattleIsPaused());

    // The clock goes on from where it stopped: 0.9 s later it is short of 2 s, and another 0.2 s
    // takes it past.
    battle.Level().stopAccTime = false;
    battle.Run(0.9s);
    EXPECT_THAT(tips, IsEmpty());
    battle.Run(0.2s);
    EXPECT_THAT(tips, ElementsAre(IsTip(2)));
}

TEST(LevelManager, StandsStillUntilTheLastReasonIsReleased) {
    Battle battle;
    LevelManager& level = battle.Level();
    const float pausedAt = level.LevelTime();
    // A reason is held or not held and is not counted, so asking twice takes one release.
    // Releasing FastRevive, which nobody asked for, changes nothing.
    level.PauseTimeTick(PauseFlag::Treasure);
    level.PauseTimeTick(PauseFlag::Treasure);
    level.SetOpenShopCount(2);
    level.ResumeTimeTick(PauseFlag::FastRevive);
    level.ResumeTimeTick(PauseFlag::Treasure);
    EXPECT_TRUE(BattleIsPaused());
    // The open shop was the last reason. A count below zero is kept as 0, so it cannot spoil the
    // next opening.
    level.SetOpenShopCount(-1);
    EXPECT_FALSE(BattleIsPaused());
    EXPECT_EQ(level.OpenShopCount(), 0);

    level.PauseTimeTick(PauseFlag::NormalLevelCtrl);
    battle.RunFrames(10);
    // No frame has run since the time was read at the top, so the two values can be compared
    // exactly.
    EXPECT_EQ(level.LevelTime(), pausedAt);
}

TEST(LevelManager, ThePlayersDeathPausesOnlyItsOwnLevel) {
    Battle battle;
    battle.Post(EventIDs::EventPlayerDead, PlayerDeadMessage{0});
    battle.RunFrames(3);
    EXPECT_FALSE(BattleIsPaused());
    battle.SetAtb(battle.Keep(), AtbType::Hp, 0);
    EXPECT_TRUE(battle.RunUntil([&] { return battle.Level().IsPauseTimeTick(); }));

    // The message is posted right before the level is left and must not pause what comes after it.
    battle.Post(EventIDs::EventPlayerDead, PlayerDeadMessage{1});
    battle.Leave();
    EXPECT_FALSE(battle.Level().IsPauseTimeTick());
}

TEST(LevelManager, NothingOfOneLevelActsOnTheNext) {
    Battle battle;
    LevelManager& level = battle.Level();
    // Each of these lines sets state that the manager would carry into the next level if the exit
    // or the next start did not reset it.
    level.stopAccTime = true;
    level.wave = 4;
    level.PauseTimeTick(PauseFlag::NormalLevelCtrl);
    level.SetOpenShopCount(2);
    battle.Leave();
    EXPECT_FALSE(battle.IsVisible("UILevelShopView"));

    battle.Enter();
    // A running clock shows that neither the stop nor the pause has come along.
    EXPECT_GT(level.LevelTime(), 0);
    EXPECT_FALSE(BattleIsPaused());
    EXPECT_EQ(level.wave, 0);
    EXPECT_EQ(level.OpenShopCount(), 0);
    EXPECT_FALSE(battle.IsVisible("UILevelShopView"));
}

TEST(LevelManager, LeavingWhileItLoadsLeavesNothingBehind) {
    TestGame game;
    bool built = false;
    // Enters, runs the given frames, leaves, and returns how many entities remain. Disabled ones
    // are counted too, or hidden leftovers would go unnoticed. Just before leaving, it notes in
    // built whether the level and its scene were complete.
    const auto leaveAfter = [&](int frames) {
        game.EnterLevel(kSandboxStage, LevelConfigPath("Sandbox"));
        game.RunFrames(frames);
        const auto* scene = game.GetWorld().Singleton<LevelSceneEntity>();
        built = scene && scene->sceneEntity && LevelGlobalData::Instance().levelLoadFlag == LevelLoadFlag::All;
        game.EnterLobby();
        game.RunFrames(10);
        return game.GetWorld().Each<>().IncludingDisabled().Count();
    };

    leaveAfter(0);
    EXPECT_FALSE(game.GetWorld().Singleton<LevelGlobalDataTag>()) << "the configuration arrived too late";
    // The count after a complete level is the measure for all the shorter stays. Had the level not
    // been complete after 30 frames, the comparison would prove little, hence the ASSERT.
    const size_t afterAWholeStart = leaveAfter(30);
    ASSERT_TRUE(built) << "the level with its scene was up before it was left";
    for (int frames = 0; frames < 10; ++frames) EXPECT_EQ(leaveAfter(frames), afterAWholeStart) << frames;
}

// A level left before its configuration arrived never started, and has no shared state to reset: a pause asked for
// while it loads is still there (until the next level's world resets it).
TEST(LevelManager, LeavingWhileItLoadsLeavesTheSharedStateAsItWas) {
    TestGame game;
    game.EnterLevel(kSandboxStage, LevelConfigPath("Sandbox"));
    LevelManager::Instance()->PauseTimeTick(PauseFlag::NormalLevelCtrl);
    game.EnterLobby();
    EXPECT_FALSE(game.GetWorld().Singleton<LevelGlobalDataTag>());
    EXPECT_TRUE(BattleIsPaused());
    // The global data outlives this test, so the pause has to be cleared by hand or it would reach
    // the tests that follow.
    LevelGlobalData::Instance().Dispose();
}

// Only a carriage whose chassis is still loading is told of, by the pool that it goes back through.
TEST(LevelManager, LeavingWhileTemplatesLoadLogsOnlyTheUnseatedChassis) {
    std::vector<bool> seated;
    // Leaving after 1, 2 or 3 frames meets the requested templates at different stages of loading.
    for (int frames = 1; frames <= 3; ++frames) {
        Battle battle;
        battle.tables.Put<ExcelScenePropAward>("id=9001 path=Coin");
        const Entity carriage = TrainSystemExtensions::AddTrainNode(battle.GetWorld(), 1, 0);
        battle.Post(EventIDs::EventSpawnEnemy, SpawnRequestAt(1001, {6, 1}));
        battle.Post(EventIDs::EventSpawnSceneProp, ScenePropSpawnRequest{.awardIDs = {9001}});
        battle.Post(EventIDs::EventCreateArea, PolygonAreaCreateRequest{.fileName = "Bog"});
        battle.RunFrames(frames);
        const bool isSeated = battle.Get<TrainNodeChassis>(carriage).chassis != Entity{};
        seated.push_back(isSeated);
        battle.Leave();
        if (isSeated) {
            EXPECT_THAT(battle.TakeErrors(), IsEmpty()) << frames;
        } else {
            EXPECT_THAT(battle.TakeErrors(),
                        ElementsAre(HasSubstr("Could not find PrefabPool!@Despawn(Entity, Entity, EntityStore)")))
                << frames;
        }
    }
    // At least one round has to leave with the chassis still unseated, or the branch that expects
    // the error would not have been tried.
    EXPECT_THAT(seated, Contains(false));
}

// Updates of the world without a rendered frame between them, as a test can make them, all clean.
TEST(LevelCleanSystem, WaitsOneUpdateThenTakesSkillsAndWholeEffectsUntilItGoesOneFrameLater) {
    TestGame game;
    World& world = game.GetWorld();
    world.Systems().Create<LevelCleanSystem>();
    // One entity has just a skill, the other is a whole effect that refers to two more entities.
    const auto effect = [&] {
        return std::array{world.Create(SkillContext{}),
                          world.Create(SkillContext{}, SFX{}, SFXInstance{world.Create()}, SFXLastOne{world.Create()})};
    };
    const auto isGone = [&](const auto& entities) {
        return std::ranges::none_of(entities, [&](Entity entity) { return world.Exists(entity); });
    };

    const auto early = effect();
    world.Update(0.1f);
    EXPECT_TRUE(std::ranges::all_of(early, [&](Entity entity) { return world.Exists(entity); }));
    world.Update(0.1f);
    EXPECT_TRUE(isGone(early));

    // The wait is over for the system, not for each entity, so what is made now is gone after a
    // single update.
    const auto late = effect();
    world.Update(0.1f);
    EXPECT_TRUE(isGone(late));
    // Updates of the world alone do not remove the system; that takes a frame of the game, which
    // is run next.
    EXPECT_TRUE(world.Systems().Find<LevelCleanSystem>());

    game.RunFrames(1);
    EXPECT_FALSE(world.Systems().Find<LevelCleanSystem>());
}

TEST(LevelGUIManager, OnlyTheLastAdvertisementRequestIsAnsweredAndOnlyOnce) {
    Battle battle;
    std::vector<std::pair<int, bool>> answers;
    for (const int request : {1, 2}) {
        LevelGUIManager::RequestAdvertisement(
            [&, request](bool completed) { answers.emplace_back(request, completed); });
    }
    // The first answer goes to request 2, which has replaced request 1, and uses it up. The second
    // answer then finds nobody waiting.
    for (const bool completed : {true, false})
        EventManager::Dispatch(EventIDs::EventAdResponse, AdResult{completed}, true);
    EXPECT_THAT(answers, ElementsAre(Pair(2, true)));
}

}  // namespace
}  // namespace rr
