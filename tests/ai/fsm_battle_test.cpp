// The game's own machines, in a real level.
#include <gmock/gmock.h>

#include "ai/fsm_asset.h"
#include "ai/fsm_manager.h"
#include "assets/asset_adapter.h"
#include "engine/ecs/transform.h"
#include "engine/math/geometry.h"
#include "level/scene/level_path.h"
#include "skills/skill_requests.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"

namespace rr {
namespace {

using namespace testing;

constexpr int kCrossbow = 101;
constexpr int kSwarmer = 1001;

// Walkers are quick here, so that a test need not run for long.
BattleOptions SwarmerRuns(int fsmID) {
    // The id is captured by value because the function has returned by the time the tables are
    // filled. Equal limits leave no chance in the speed.
    return {.tables = [fsmID](TestTables& tables) {
        tables.Put<ExcelLevelSpawn>(fmt::format("id={} fsmID={} moveSpeedMin=4000 moveSpeedMax=4000", kSwarmer, fsmID));
    }};
}

// Measured from the monster's centre to the keep's edge: centres 3.5 apart with a keep of radius
// 0.5 give 3.
float GapToKeep(const Battle& battle, Entity monster) {
    return GroundDistance(battle.Position(monster), battle.Position(battle.Keep())) -
           battle.Get<SkillAgent>(battle.Keep()).radius;
}

TEST(FSMBattle, AMonsterWalksToTheKeepAndHurtsItWhileATurretKillsAnother) {
    Battle battle(SwarmerRuns(1));
    const int64_t keepHp = battle.Atb(battle.Keep(), AtbType::Hp);
    const Entity attacker = battle.Spawn(kSwarmer, {7, 1});
    // With a million points the attacker outlasts the turret on its way to the keep. The maximum
    // is raised first, so that Hp fits under it.
    battle.SetAtb(attacker, AtbType::BaseMaxHp, 1'000'000);
    battle.SetAtb(attacker, AtbType::Hp, 1'000'000);

    const Entity turret = battle.AddUnit(kCrossbow);
    const Entity victim = battle.Spawn(kSwarmer, ToGround(battle.Position(turret)) + Vec2(-1, 1));
    // The victim stands still beside the turret with one point left, so a single hit is enough.
    battle.SetAtb(victim, AtbType::BaseMoveSpeed, 0);
    battle.SetAtb(victim, AtbType::Hp, 1);

    EXPECT_TRUE(battle.RunUntil([&] { return battle.Atb(victim, AtbType::Hp) <= 0; }));
    // Compared with the value from before any monster was spawned, so damage done while the victim
    // was still alive counts too.
    EXPECT_TRUE(battle.RunUntil([&] { return battle.Atb(battle.Keep(), AtbType::Hp) < keepHp; }));
    EXPECT_LT(GapToKeep(battle, attacker), 1);
}

TEST(FSMBattle, BossesArchersAndPathFollowersAttackAgainAndAgainFromTheirOwnDistance) {
    const Vec3 corner(7, 0, -4);
    for (const auto& [fsmID, nearest, farthest] : {std::tuple{3, 1.0f, 2.5f}, {4, 2.5f, 4.0f}, {5, 0.0f, 0.9f}}) {
        SCOPED_TRACE(fsmID);
        Battle battle(SwarmerRuns(fsmID));
        Heard<RequestSkill> casts(EventIDs::EventRequestSkill);
        // The first point of the path lies about 3.2 from where the monster starts. Every machine
        // gets the path, but only number 5 is expected to follow it.
        battle.GetWorld().Create(LevelPathID{-1}, Buffer<LevelPathPoint>{{corner, 0.1f}, {{0, 0, -1}, 0.1f}});
        const Entity monster = battle.Spawn(kSwarmer, {8, -1});

        bool passedCorner = false;
        ASSERT_TRUE(battle.RunUntil([&] {
            // The flag collects over the whole run, because the monster has long left the corner
            // when the third cast comes.
            passedCorner |= GroundDistance(battle.Position(monster), corner) < 0.5f;
            return casts.size() == 3;
        }));
        EXPECT_EQ(passedCorner, fsmID == 5);
        // Field is the gmock matcher for a member here. The class of that name in field.h would
        // hide it if that header were included.
        EXPECT_THAT(casts, Each(Field(&RequestSkill::target, battle.Keep())));
        EXPECT_THAT(GapToKeep(battle, monster), AllOf(Ge(nearest), Le(farthest)));
    }
}

TEST(FSMBattle, ALevelThatIsBuiltBeforeTheMachinesHaveLoadedRunsNoneAndTheNextOneDoes) {
    Battle battle;
    for (const bool loaded : {false, true}) {
        battle.Leave();
        // Set by hand between leaving and entering, since the level looks at it while it is being
        // built. The first pass expects one error and a monster without a state, the second
        // neither.
        FSMManager::Instance()->loadSuccess = loaded;
        battle.EnterLevel(kSandboxStage, LevelConfigPath("Sandbox"));
        battle.RunFrames(30);
        const Entity monster = battle.Spawn(kSwarmer, {7, 1});
        battle.RunFrames(3);
        EXPECT_EQ(battle.Get<FSM>(monster).currentStateID != kNoFSMState, loaded);
        EXPECT_THAT(battle.TakeErrors(), SizeIs(loaded ? 0 : 1));
    }
}

TEST(FSMManager, NeverFinishesLoadingWhileAMachineIsMissingOrIsSomethingElse) {
    TestGame game;
    game.Allow("allFSMCatalog");
    game.Allow("absent.asset");
    const auto catalog =
        AssetAdapter::Load<FSMAssetCatalog>(FSMAssetCatalog::ProjectPath(FSMAssetCatalog::catalogPath));
    const auto loadsWith = [&](std::string_view entry) {
        // The manager is not handed the catalog, so the change reaches it through the asset it
        // loads itself. Each call replaces the same last entry, so faults do not add up.
        catalog->catalog.back() = entry;
        FSMManager manager;
        LogicNode::LogicNodeProxy proxy(manager);
        proxy.Enter();
        // Loading takes several frames; one that has not succeeded after five counts as failed.
        for (int frame = 0; frame < 5; ++frame) {
            game.RunFrames(1);
            proxy.Tick();
        }
        proxy.Shutdown();
        return manager.loadSuccess;
    };
    // A repeated good entry shows that the replacement itself does no harm. The last case names an
    // asset that exists but holds a catalog instead of a machine.
    EXPECT_TRUE(loadsWith(catalog->catalog.front()));
    EXPECT_FALSE(loadsWith("Settings/FSM/absent.asset"));
    EXPECT_FALSE(loadsWith(FSMAssetCatalog::catalogPath));
}

}  // namespace
}  // namespace rr
