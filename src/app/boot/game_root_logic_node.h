// The root of the manager tree. It brings the managers up, each as soon as what it needs is ready, and then moves the
// player between title, lobby and level. The phase is whichever of those three managers is attached.
#pragma once

#include <memory>

#include "app/messages/event_manager.h"
#include "app/nodes/logic_node.h"

namespace rr {

class GameRootLogicNode final : public LogicNode, public IMessageListener {
public:
    GameRootLogicNode() : LogicNode("GameRootLogicNode") {}

    static void Initialize();
    static void Uninitialize();
    static GameRootLogicNode* Instance();
    static bool IsValid() { return Instance() != nullptr; }

    // Set from the root's entry on, whether or not they are attached.
    std::shared_ptr<class HotfixManager> hotfixManager;
    std::shared_ptr<class AssetBundleNode> assetBundleNode;
    std::shared_ptr<class ExcelSystemManager> excelSystemManager;
    std::shared_ptr<class GameProfileManager> gameProfileManager;
    std::shared_ptr<class LocalizationManager> localizationManager;
    std::shared_ptr<class AtbManager> atbManager;
    std::shared_ptr<class UIManager> uiManager;
    std::shared_ptr<class AlertCircleSystem> alertCircleSystem;
    std::shared_ptr<class GlobalConstantManager> globalConstantManager;
    std::shared_ptr<class SoundManager> soundManager;
    std::shared_ptr<class LoginManager> loginManager;
    std::shared_ptr<class FSMManager> fsmManager;
    std::shared_ptr<class CharacterInitBlackboardManager> chaInitBlackboardMgr;
    std::shared_ptr<class ServerTimeManager> serverTimeManager;
    std::shared_ptr<class LobbyManager> lobbyManager;
    std::shared_ptr<class LevelManager> levelManager;

private:
    void OnEnter() override;
    void OnExit() override;

    // The screens send these at once, so each runs inside a button's handler. One that comes in the wrong phase runs
    // all the same, and the tree reports what it cannot do.
    void OnDispatchMsg(const EventMessage& msg) override;
    void OnExitLoginEnterLobby();
    void OnExitLobbyEnterLevel(const EventMessage& msg);
    void OnExitLevelEnterLobby();

    MessageSubscription phaseMessages_;
};

}  // namespace rr
