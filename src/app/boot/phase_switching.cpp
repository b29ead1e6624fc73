/*
 * Moves the game between login, lobby and level by detaching one manager node and attaching
 * another, in answer to three messages; other ids are ignored. Leaving a level also asks for its
 * scene to be unloaded and creates the system that cleans up after it.
 */
#include "app/boot/game_root_logic_node.h"
#include "app/messages/event_dispatcher.h"
#include "assets/scenes/scene_components.h"
#include "level/level_end_systems.h"
#include "level/level_global_data.h"
#include "level/level_manager.h"
#include "level/level_messages.h"
#include "ui/framework/ui_system.h"
#include "ui/lobby/lobby_manager.h"
#include "ui/lobby/login_manager.h"

namespace rr {
namespace {

// The level system, which holds it, does not outlast the level manager's exit.
Entity TakeLevelSceneEntity(World& world) {
    // The exchange leaves an empty entity behind, so a second call cannot hand out the same scene
    // again.
    LevelSceneEntity* scene = world.Singleton<LevelSceneEntity>();
    return scene ? std::exchange(scene->sceneEntity, {}) : Entity{};
}

}  // namespace

void GameRootLogicNode::OnDispatchMsg(const EventMessage& msg) {
    switch (msg.msgID) {
        case EventIDs::EventExitLobbyEnterLevel: return OnExitLobbyEnterLevel(msg);
        case EventIDs::EventExitLevelEnterLobby: return OnExitLevelEnterLobby();
        case EventIDs::EventExitLoginEnterLobby: return OnExitLoginEnterLobby();
    }
}

void GameRootLogicNode::OnExitLoginEnterLobby() {
    DetachNode(loginManager);
    AttachNode(lobbyManager);
}

void GameRootLogicNode::OnExitLobbyEnterLevel(const EventMessage& msg) {
    UISystem::uiKit->CloseAll(true);
    DetachNode(lobbyManager);
    const auto level = msg.GetEventBody<EnterLevelMsg>();
    // Set before the node is attached, so that the level manager enters with the chosen level
    // already in place.
    levelManager->levelConfig = std::string_view(level.levelConfig);
    levelManager->levelStageID = level.levelStageID;
    AttachNode(levelManager);
}

void GameRootLogicNode::OnExitLevelEnterLobby() {
    UISystem::uiKit->CloseAll(true);
    World* world = World::Default();
    // Has to precede the detach, after which the scene entity can no longer be looked up.
    const Entity sceneEntity = world ? TakeLevelSceneEntity(*world) : Entity{};
    DetachNode(levelManager);
    if (world) {
        EventDispatcher::DispatchEvent(EventIDs::EventUnloadScene, UnloadSceneRequest{sceneEntity}, *world);
        world->Systems().Create<LevelCleanSystem>();
    }
    AttachNode(lobbyManager);
}

}  // namespace rr
