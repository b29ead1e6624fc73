#include <gmock/gmock.h>

#include "app/messages/event_manager.h"
#include "assets/scenes/scene_components.h"
#include "level/level_global_data.h"
#include "level/level_manager.h"
#include "support/test_game.h"

namespace rr {
namespace {

using testing::ElementsAre;

constexpr std::string_view kAbsentLevel = "Assets/Bundles/Settings/NoSuchLevel.asset";

struct UnloadRequests final : IMessageListener {
    void OnDispatchMsg(const EventMessage& msg) override {
        scenes.push_back(msg.GetEventBody<UnloadSceneRequest>().sceneEntity);
    }

    std::vector<Entity> scenes;
    MessageSubscription subscription{*this, {EventIDs::EventUnloadScene}};
};

TEST(PhaseSwitching, LobbyAndLevelAlternateAndEachLevelsSceneIsUnloaded) {
    TestGame game;
    game.Allow(std::string(kAbsentLevel));
    UnloadRequests unloads;
    World& world = game.GetWorld();

    game.EnterLevel(7, kAbsentLevel);
    game.Play("expect phase == level \n expect stage == 7");
    EXPECT_EQ(LevelManager::Instance()->levelConfig, kAbsentLevel);
    game.EnterLobby();
    game.Play("expect phase == lobby \n frames 5");

    game.EnterLevel(8, kAbsentLevel);
    if (!world.Singleton<LevelSceneEntity>()) world.Create(LevelSceneEntity{});
    const Entity scene = world.Singleton<LevelSceneEntity>()->sceneEntity = world.Create();
    game.EnterLobby();
    game.Play("expect phase == lobby \n frames 5");

    EXPECT_THAT(unloads.scenes, ElementsAre(Entity{}, scene));
}

TEST(PhaseSwitching, AMessageInTheWrongPhaseIsReportedAndChangesNothing) {
    TestGame game;
    game.EnterLobby();
    EventManager::DispatchMsgImmediately({EventIDs::EventExitLoginEnterLobby});

    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("[LogicNode.DetachNode] Node LoginManager is not child of Node GameRootLogicNode!",
                            "[LogicNode.AttachNode] Node name LobbyManager error!"));
    game.Play("expect phase == lobby");
}

}  // namespace
}  // namespace rr
