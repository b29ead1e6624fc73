/*
 * Runs single level actions, written as JSON, against a battle that is already up, and checks what
 * they set off: spawn requests, damage, props, effects, rewards and the result view. The fixture
 * reads an action into an event and executes it at once on the battle's level. What an action
 * sends is collected by listeners, which have to exist before the action runs; the tests poll the
 * event manager or run frames before they read them. The fixture's stage row names award group 77,
 * to which the reward rows of the tests belong.
 */
#include "level/events/level_actions.h"

#include <gmock/gmock.h>

#include "app/boot/game_root_logic_node.h"
#include "engine/core/time.h"
#include "engine/io/json_fields.h"
#include "level/scene/scene_prop_messages.h"
#include "level/scene/scene_prop_system.h"
#include "progress/game_profile_manager.h"
#include "skills/skill_requests.h"
#include "support/battle.h"
#include "tables/rows/stage_rows.h"

namespace rr {
namespace {

using namespace testing;

// Both IDs are also written out as 1001 and 1002 in the JSON and the table rows below, so a change
// here has to be made there too.
constexpr int kSwarmer = 1001;
constexpr int kRunner = 1002;
constexpr Vec2 kFarAway{12, 8};

class LevelActions : public Test {
protected:
    // fmt turns the doubled braces into single ones and puts the action in place of the empty
    // pair. An action without fields therefore has to bring its own JSON quotes, as "PlayReward"
    // does.
    void Do(std::string_view action) {
        const auto event = JsonReader().Read<LevelEvent>(Json::Parse(fmt::format(R"({{"action": {}}})", action)));
        event.levelEventAction->OnExecute(battle.Level());
    }

    // The keep's hit points are set first, because the reward reads them to decide which chests
    // are earned. The cast drops the fraction, so tests should pick shares clear of a threshold.
    void Win(float hpShare) {
        const auto maxHp = static_cast<float>(battle.Atb(battle.Keep(), AtbType::MaxHp));
        battle.SetAtb(battle.Keep(), AtbType::Hp, static_cast<int64_t>(maxHp * hpShare));
        Do(R"("PlayReward")");
    }

    Battle battle{
        {.tables = [](TestTables& tables) { tables.Put(ExcelLevelStages{.id = kSandboxStage, .awardGroupID = 77}); }}};
};

TEST_F(LevelActions, SpawningStopsAtWhatIsMissing) {
    // Of the four entries, 1001 is asked for once and 1002 twice. 5555 then ends the row without
    // an error, so the fourth entry is not reached although its ID is a known one.
    battle.tables.Put<ExcelLevelSpawnBatch>(
        "id=1 spawnID=1001|1002|5555|1001 spawnNum=1|2|3|4 markID=3 camp=1 hpMultiple=2 wave=6");
    // One ID against two counts: the mismatch is logged, no request goes out, and the wave stays
    // at the 6 of the first row instead of becoming 7.
    battle.tables.Put<ExcelLevelSpawnBatch>("id=2 spawnID=1001 spawnNum=1|2 markID=3 wave=7");
    const Heard<SpawnMonsterRequest> requests(EventIDs::EventSpawnEnemy);
    Do(R"({"DynamicSpawnByExcel": {"spawnExcelID": 1}})");
    Do(R"({"DynamicSpawnByExcel": {"spawnExcelID": 2}})");
    Do(R"({"SpawnAtMarker": {"spawnID": 1001, "markerID": 66, "spawnCount": 8}})");
    Do(R"({"SpawnAtMarker": {"spawnID": 1001, "markerID": 1, "spawnCount": 9}})");
    battle.RunFrames();

    // The lambda inside copies the arguments, since the matcher is used after this call has
    // returned.
    const auto request = [](int id, int count, float hpMultiple, int marker) {
        return Truly([=](const SpawnMonsterRequest& r) {
            return r.id == id && r.count == count && r.hpMultiple == hpMultiple && r.markerSpawner.id == marker;
        });
    };
    EXPECT_THAT(requests,
                ElementsAre(request(kSwarmer, 1, 2, 3), request(kRunner, 2, 2, 3), request(kSwarmer, 9, 1, 1)));
    EXPECT_EQ(battle.Level().wave, 6);
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(StartsWith("Length of spawnIDs of ExcelLevelSpawnBatch is 1."),
                                                 "Fail to get MarkerSpawnerNode with MarkerID 66!"));
}

TEST_F(LevelActions, DamageSparesTheListedAndThePlayer) {
    // The runner is the one that exceptChaIDs names, so the swarmer alone takes the damage.
    const Entity spared = battle.Spawn(kRunner, kFarAway);
    const Entity hit = battle.Spawn(kSwarmer, kFarAway);
    const auto hp = [&](Entity character) { return battle.Atb(character, AtbType::Hp); };
    const int64_t before[] = {hp(spared), hp(battle.Keep())};

    // A percentage is taken of the current hit points. Half of 1001 is 500.5, and 501 must remain,
    // so the half point is not lost. A float cannot hold 100'000'001 (its nearest value is
    // 100'000'000), so damage worked out in float would leave 1 behind. A fixed 3000 against 1000
    // ends at 0, not below.
    const struct {
        const char* fields;
        int64_t from, to;
    } cases[] = {
        {R"("specDamageMethod": "Pct", "pct": 50)", 1001, 501},
        {R"("specDamageMethod": "Pct", "pct": 100)", 100'000'001, 0},
        {R"("specDamageMethod": "SpecValue", "specValue": 300)", 1000, 700},
        {R"("specDamageMethod": "SpecValue", "specValue": 3000)", 1000, 0},
    };
    for (const auto& [fields, from, to] : cases) {
        battle.SetAtb(hit, AtbType::Hp, from);
        Do(fmt::format(R"({{"DamageExcept": {{{}, "exceptChaIDs": [1002]}}}})", fields));
        EXPECT_EQ(hp(hit), to) << fields;
    }
    EXPECT_THAT(before, ElementsAre(hp(spared), hp(battle.Keep())));
}

TEST_F(LevelActions, AnEventKeepsOnePropAtATimeAndAnEffectFindsItsTarget) {
    const Entity target = battle.Spawn(kSwarmer, kFarAway);
    const Heard<ScenePropSpawnRequest> props(EventIDs::EventSpawnSceneProp);
    const Heard<RequestSFX> effects(EventIDs::EventRequestSFX);
    const char* dropProp = R"({"SpawnSceneProp": {"scenePropIDs": [4], "spawnScenePropMarkerID": 1}})";
    Do(dropProp);
    // The event manager is polled only after both drops, so the prop is put into the world by
    // hand. It carries the index that the request asks for, and while it stands the second drop
    // sends nothing.
    const Entity standing = battle.GetWorld().Create(ScenePropIndex{kSandboxStage * 65536});
    Do(dropProp);
    Do(R"({"CreateSFX": {"sfxID": 5, "spawnID": 1001}})");
    EventManager::Instance()->Poll();

    // A failed ASSERT leaves the test here, before props[0] could read from an empty list.
    ASSERT_THAT(props, SizeIs(1));
    EXPECT_EQ(props[0].index, kSandboxStage * 65536);
    EXPECT_THAT(props[0].awardIDs, ElementsAre(4));
    ASSERT_THAT(effects, SizeIs(1));
    EXPECT_EQ(effects[0].target, target);

    // Where no props are kept, none is asked for, though the prop before has gone.
    battle.GetWorld().Destroy(standing);
    battle.GetWorld().Systems().Destroy<ScenePropSystem>();
    Do(dropProp);
    EventManager::Instance()->Poll();
    // The listener keeps what it has heard, so a size of still 1 means that the last drop added
    // nothing.
    EXPECT_THAT(props, SizeIs(1));
}

TEST_F(LevelActions, AWinPaysTheWavesReachedAndEarnsChestsByHitPoints) {
    battle.tables.Constant("MainLvlRewardTarget", "float[]", "0.3|0.6|0.9");
    // With wave 2 reached, the rows of waves 1 and 2 pay 10 + 100 = 110 gold, and the 1000 of wave
    // 3 stay out. Award 2 does not change the gold.
    battle.tables.Put<ExcelLevelRewardGroup>("id=9001 groupID=77 wave=1 fixedAwardIDs=1|2 awardCounts=10|1");
    battle.tables.Put<ExcelLevelRewardGroup>("id=9002 groupID=77 wave=2 fixedAwardIDs=1 awardCounts=100");
    battle.tables.Put<ExcelLevelRewardGroup>("id=9003 groupID=77 wave=3 fixedAwardIDs=1 awardCounts=1000");
    GameProfileManager& profile = *GameProfileManager::Instance();
    const int gold = profile.Gold();
    const Heard<EventEndLevel> ends(EventIDs::EventEndLevel);

    battle.Level().wave = 2;
    // A share of 0.7 passes the thresholds 0.3 and 0.6 but not 0.9, which earns the chests with
    // indices 0 and 1.
    Win(0.7f);
    EventManager::Instance()->Poll();
    EXPECT_EQ(profile.Gold(), gold + 110);
    EXPECT_TRUE(profile.IsLevelCompleted(kSandboxStage));
    EXPECT_THAT(ends, ElementsAre(FieldsAre(kSandboxStage, true)));
    const auto chests = [&] {
        const auto earned = profile.GetOpeningAwardIndices(kSandboxStage);
        return std::vector(earned.begin(), earned.end());
    };
    EXPECT_THAT(chests(), ElementsAre(0, 1));

    // Winning the same stage again with 0.95 adds index 2 and does not list 0 and 1 twice.
    Win(0.95f);
    EXPECT_THAT(chests(), ElementsAre(0, 1, 2));
}

TEST_F(LevelActions, TheResultWaitsInSlowMotionUntilTheFieldIsClear) {
    // A living enemy is what holds the result back here.
    const Entity straggler = battle.Spawn(kSwarmer, kFarAway);
    Win(1);
    battle.Run(1s);
    EXPECT_EQ(Time::Scale(), 0.33333f);
    battle.SetAtb(straggler, AtbType::Hp, 0);
    ASSERT_TRUE(battle.RunUntil([&] { return !battle.GetWorld().IsEnabled(straggler); }));
    // On the frame that disables the enemy the view is not up yet; it follows in the frames run
    // next.
    EXPECT_EQ(battle.TimesLogged("Show UIPlayResultView"), 0);

    battle.RunFrames();
    EXPECT_EQ(battle.TimesLogged("Show UIPlayResultView"), 1);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(LevelActions, LeavingBeforeTheResultShowsNoneAndRestoresTheSpeed) {
    battle.Spawn(kSwarmer, kFarAway);
    Win(1);
    battle.RunFrames(3);
    battle.Leave();
    EXPECT_EQ(Time::Scale(), 1);
    // A wait left over from the first level would get its chance to show the view now, so the
    // count is taken after entering again.
    battle.Enter();
    EXPECT_EQ(battle.TimesLogged("Show UIPlayResultView"), 0);
}

TEST_F(LevelActions, AWinWithoutAProfileStillEndsTheLevelAndShowsTheResult) {
    // This gives the win something to pay, so that the payout is really reached without a profile.
    battle.tables.Put<ExcelLevelRewardGroup>("id=9001 groupID=77 wave=1 fixedAwardIDs=1 awardCounts=10");
    GameRootLogicNode& root = *GameRootLogicNode::Instance();
    // The exchange empties the root's pointer before DetachNode runs, so the root no longer points
    // to the node once it is detached.
    root.DetachNode(std::exchange(root.gameProfileManager, nullptr));
    ASSERT_EQ(GameProfileManager::Instance(), nullptr);
    const Heard<EventEndLevel> ends(EventIDs::EventEndLevel);

    battle.Level().wave = 1;
    Win(1);
    battle.RunFrames();
    EXPECT_THAT(ends, ElementsAre(FieldsAre(kSandboxStage, true)));
    EXPECT_EQ(battle.TimesLogged("Show UIPlayResultView"), 1);
    EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace rr
