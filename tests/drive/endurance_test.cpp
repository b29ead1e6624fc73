// The whole game on its real content, under conditions that must make no difference to it.
#include <algorithm>

#include <malloc.h>

#include "app/pools/entity_pool.h"
#include "drive/state.h"
#include "drive/way_home.h"
#include "engine/jobs/jobs.h"
#include "support/battle.h"
#include "tables/rows/stage_rows.h"

namespace rr {
namespace {

constexpr int kLongestStageSeconds = 600;
constexpr const char* kGoodsForAUnitThatLeft = "Fail to find Minion with ID";

void BeginFirstStage(TestGame& game) {
    game.Allow(kGoodsForAUnitThatLeft);
    game.Play("home \n tap UILobbyView/btnBattle \n wait UIPlayView \n until paused == 0");
}

int64_t Field(TestGame& game, std::string_view name) { return StateField(game, name)->AsInt(); }

class AtFrameRate : public testing::TestWithParam<int> {};

TEST_P(AtFrameRate, TheFirstStageIsWonThroughStallsAndAResizeInMidDrag) {
    TestGame game({.workers = 1});
    game.SetFrameRate(GetParam());
    BeginFirstStage(game);
    game.Play(R"(
        key Space
        until UIPlayView/offer[0] visible
        stall 5
        tap UIPlayView/offer[0]
        until carriages == 1
        until paused == 0
        key Space
        until UIPlayView/offer[0] visible
        tap UIPlayView/offer[0]
        until train == 1-2
        frames 60

        grab 0 0
        expect paused == 1
        stall 5
        resize 1024 768
        move 0 512 350
        expect paused == 1
        up 0
        expect paused == 0
        expect carriages == 2
        expect level_time < 5
    )");
    game.Play(fmt::format("autoplay {} \n until 9000 monsters > 0 \n stall 5", 20 * GetParam()));
    game.Play(fmt::format("autoplay {}", kLongestStageSeconds * GetParam()));
    game.Play(R"(
        wait UIPlayResultView
        tap UIPlayResultView/btnClaim
        wait UILobbyView
        expect UILobbyView/txtGold > 0
        expect warnings == 0
    )");
}

INSTANTIATE_TEST_SUITE_P(Endurance, AtFrameRate, testing::Values(20, 30, 144), testing::PrintToStringParamName());

// Enters the last stage as a veteran, with those lines, and plays it to its end.
void FightTheLastStage(uint32_t seed, std::string_view entry) {
    TestGame game({.seed = seed});
    game.Allow(kGoodsForAUnitThatLeft);
    game.Play(fmt::format(R"(
        veteran
        wait UITitleView
        tap UITitleView/btnStart
        tap UITitleView/btnGuest
        {}
        fight
        expect phase == lobby
        expect warnings == 0
    )",
                          entry));
}

// Here the boss kills every unit on the train. Their carriages stay, and only a player who merges or empties them can
// buy anew and finish the boss, while the free revives keep the keep standing.
TEST(Endurance, ALastStageWhoseBossKillsEveryUnitStillEnds) {
    FightTheLastStage(3, "rate 20 \n enter 1203 \n frames 600 \n stall 5");
}

// Here the horde takes the train late, the next unit costs more than the purse, and each one bought anew alone falls
// before it pays for the next. The keep's reserve buys them, and on seed 2 its wrath wears the horde and the boss down.
class ALastStageWhoseLostTrainCostsMoreThanThePurse : public testing::TestWithParam<uint32_t> {};

TEST_P(ALastStageWhoseLostTrainCostsMoreThanThePurse, StillEnds) { FightTheLastStage(GetParam(), "enter 1203"); }

INSTANTIATE_TEST_SUITE_P(Endurance, ALastStageWhoseLostTrainCostsMoreThanThePurse, testing::Values(2u, 6u),
                         testing::PrintToStringParamName());

// Plays once with each number of workers. `play` returns the battle's hashes along the way.
void ExpectTheSameWithAnyWorkers(const std::function<std::vector<int64_t>(int workers)>& play) {
    const std::vector<int64_t> alone = play(1);
    ASSERT_NE(alone.front(), alone.back());
    for (const int workers : {2, 8}) EXPECT_EQ(play(workers), alone) << workers << " workers";
}

TEST(Workers, MakeNoDifferenceToAWholeStage) {
    ExpectTheSameWithAnyWorkers([](int workers) {
        std::vector<int64_t> hashes;
        TestGame game({.seed = 7, .workers = workers});
        BeginFirstStage(game);
        const Subscription watch = game.GetGame().endOfFrame.Subscribe([&] { hashes.push_back(Field(game, "hash")); });
        game.Play(fmt::format("autoplay {} \n wait UIPlayResultView", kLongestStageSeconds * 60));
        return hashes;
    });
}

TEST(Workers, MakeNoDifferenceToACrowdThatKeepsThemAllBusy) {
    constexpr int kColumns = 60;
    constexpr int kCrowd = (kMinParallelBatches + 1) * kLightBatchSize;
    ExpectTheSameWithAnyWorkers([](int workers) {
        Battle battle({.driver = {.workers = workers}});
        battle.SetAtb(battle.Keep(), AtbType::MaxHp, INT32_MAX);
        battle.SetAtb(battle.Keep(), AtbType::Hp, INT32_MAX);
        for (const int unit : {101, 102, 103, 201, 202, 301, 401, 501, 502}) battle.AddCarriage(unit);
        for (int i = 0; i < kCrowd; ++i) {
            const Vec2 place = Vec2(i % kColumns, i / kColumns) * Vec2(0.4f, 0.28f) - Vec2(12, 6);
            battle.Post(EventIDs::EventSpawnEnemy, SpawnRequestAt(1001 + i % 8, place));
        }
        battle.Play(fmt::format("until monsters >= {}", kMinParallelBatches * kLightBatchSize));

        std::vector<int64_t> hashes;
        for (int frame = 0; frame < 120; ++frame) {
            battle.RunFrames();
            hashes.push_back(Field(battle, "hash"));
        }
        return hashes;
    });
}

struct Holdings {
    size_t entities = 0;
    size_t sceneObjects = 0;
    int glObjects = 0;
    size_t heapKB = 0;
};

size_t CountObjects(const SceneObject::List& objects) {
    size_t count = objects.size();
    for (const auto& object : objects) count += CountObjects(object->Children());
    return count;
}

// Each template is loaded once and has one pool, so those grow only when a turret is drawn for the first time. The hit
// outlines' aid makes a root at each level's start and leaves it, as it is meant to; what hangs below is counted. The
// sounds keep as many players as were ever heard at once, which a fight that piles up one sound more grows by one;
// those are not counted either.
Holdings HoldingsOf(Game& game) {
    const struct mallinfo2 heap = mallinfo2();
    const SceneObject::List& roots = game.GetScene().Roots();
    size_t uncounted = 0;
    for (const auto& root : roots) {
        if (root->Name() == "SkillHitDebugManager") ++uncounted;
        if (root->Name() == "SoundManagerRoot") uncounted += CountObjects(root->Children());
    }
    return {game.GetWorld().Each<>().Without<EntityPoolKey>().IncludingDisabled().Count(),
            CountObjects(roots) - uncounted, game.LiveGlObjects(), (heap.uordblks + heap.hblkhd) / 1024};
}

// Leaves in the thick of the fight. Both the field and the lobby are drawn, so that their textures are uploaded.
void Visit(TestGame& game, const ExcelLevelStages& stage) {
    game.EnterLevel(stage.id, LevelConfigPath(stage.levelConfig));
    game.Play("wait UIPlayView \n autoplay 300");
    game.GetGame().Screenshot();
    ReturnToLobby(game);
    game.GetGame().Screenshot();
}

// Goes round the first few stages again and again. The first laps fill the pools and the caches.
void ExpectVisitsToLeaveNothing(int stages, int laps) {
    constexpr int kWarmUpLaps = 2;
    constexpr size_t kHeapSlackKB = 2048;
    TestGame game({.workers = 1, .size = {640, 360}});
    game.Allow(kGoodsForAUnitThatLeft);
    game.Play("veteran \n home \n rate 10");

    Holdings settled;
    for (int lap = 1; lap <= laps; ++lap) {
        for (const ExcelLevelStages& stage : ExcelLevelStages::Rows() | std::views::take(stages)) Visit(game, stage);
        const Holdings now = HoldingsOf(game.GetGame());
        fmt::print("after {} levels: {} entities, {} scene objects, {} GL objects, {} KB\n", lap * stages, now.entities,
                   now.sceneObjects, now.glObjects, now.heapKB);
        if (lap <= kWarmUpLaps) settled = now;
        EXPECT_LE(now.entities, settled.entities);
        EXPECT_LE(now.sceneObjects, settled.sceneObjects);
        EXPECT_LE(now.glObjects, settled.glObjects);
        EXPECT_LE(now.heapKB, settled.heapKB + kHeapSlackKB);
    }
}

// With RINGRAIL_LONG set, 204 visits over all the stages.
TEST(Visits, LeaveNothingBehind) {
    const bool isLong = std::getenv("RINGRAIL_LONG") != nullptr;
    ExpectVisitsToLeaveNothing(isLong ? 12 : 2, isLong ? 17 : 5);
}

}  // namespace
}  // namespace rr
