/*
 * Drives a running game between lobby and level and checks the phase, the level's settings and the
 * unloading of scenes. A listener collects the unload requests of the whole test, so they can be
 * compared in order at the end. The second test sends a phase message at the wrong time and
 * expects errors but no change.
 */
#include <gmock/gmock.h>

#include "app/messages/event_manager.h"
#include "assets/scenes/scene_components.h"
#include "drive/staging.h"
#include "level/level_end_systems.h"
#include "level/level_global_data.h"
#include "level/level_manager.h"
#include "support/test_game.h"

namespace rr {
namespace {

using testing::ElementsAre;

struct UnloadRequests final : IMessageListener {
    void OnDispatchMsg(const EventMessage& msg) override {
        scenes.push_back(msg.GetEventBody<UnloadSceneRequest>().sceneEntity);
    }

    std::vector<Entity> scenes;
    MessageSubscription subscription{*this, {EventIDs::EventUnloadScene}};
};

TEST(PhaseSwitching, LobbyAndLevelAlternateAndEachLevelsSceneIsUnloaded) {
    TestGame game;
    UnloadRequests unloads;
    World& world = game.GetWorld();
    const std::string sandbox = LevelConfigPath("Sandbox");
    const auto loadedScene = [&] {
        const LevelSceneEntity* level = world.Singleton<LevelSceneEntity>();
        return level ? level->sceneEntity : Entity{};
    };

    game.EnterLevel(kSandboxStage, sandbox);
    EXPECT_EQ(LevelManager::Instance()->levelStageID, kSandboxStage);
    EXPECT_EQ(LevelManager::Instance()->levelConfig, sandbox);
    game.EnterLobby();  // before it has a scene
    EXPECT_TRUE(world.Systems().Find<LevelCleanSystem>());
    game.Play("expect phase == lobby \n frames 5");

    game.EnterLevel(kSandboxStage, sandbox);
    // Waits until the scene really exists, so that this second departure has something to unload,
    // unlike the first.
    ASSERT_TRUE(game.RunUntil([&] { return world.Exists(loadedScene()); }));
    const Entity scene = loadedScene();
    game.EnterLobby();
    game.Play("expect phase == lobby \n frames 5");

    // The first level was left before its scene was there, so its request carries an empty entity.
    EXPECT_THAT(unloads.scenes, ElementsAre(Entity{}, scene));
    EXPECT_FALSE(world.Exists(scene));
}

TEST(PhaseSwitching, AMessageInTheWrongPhaseIsReportedAndChangesNothing) {
    TestGame game;
    game.EnterLobby();
    // The login phase has already been left, so there is no LoginManager to detach, and attaching
    // a second LobbyManager is refused.
    EventManager::DispatchMsgImmediately({EventIDs::EventExitLoginEnterLobby});

    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("[LogicNode.DetachNode] Node LoginManager is not child of Node GameRootLogicNode!",
                            "[LogicNode.AttachNode] Node name LobbyManager error!"));
    game.Play("expect phase == lobby");
}

}  // namespace
}  // namespace rr
