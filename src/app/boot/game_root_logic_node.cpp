/*
 * Owns the single root node and builds the manager tree when it is entered. Each manager is
 * attached with a condition, and these form a chain: the hotfix, then the asset bundles, then the
 * tables, then the UI and what depends on it. The lobby and level managers are made but stay out
 * of the tree. Leaving the root detaches its children and then drops the message subscription.
 */
#include "app/boot/game_root_logic_node.h"

#include "ai/fsm_manager.h"
#include "app/constants/global_constant_manager.h"
#include "app/nodes/server_time_manager.h"
#include "assets/asset_bundle_node.h"
#include "assets/hotfix/hotfix_manager.h"
#include "blackboard/character_init_blackboard_manager.h"
#include "characters/attributes/atb_manager.h"
#include "characters/avoidance/orca_manager.h"
#include "level/level_manager.h"
#include "presentation/sound/sound_manager.h"
#include "progress/alert_circle_system.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_system_manager.h"
#include "tables/localization_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/lobby/lobby_manager.h"
#include "ui/lobby/login_manager.h"

namespace rr {
namespace {

// Never destroyed at exit. A library may end the process in the middle of a frame, and the managers would then be torn
// down after globals that they use, such as the tables' indices, were already gone. Quitting takes the tree down.
std::unique_ptr<GameRootLogicNode>& Root() {
    static auto* const root = new std::unique_ptr<GameRootLogicNode>();
    return *root;
}

}  // namespace

// Replaces any root made earlier, which is destroyed at that point.
void GameRootLogicNode::Initialize() { Root() = std::make_unique<GameRootLogicNode>(); }

void GameRootLogicNode::Uninitialize() { Root().reset(); }

GameRootLogicNode* GameRootLogicNode::Instance() { return Root().get(); }

void GameRootLogicNode::OnEnter() {
    using std::make_shared;
    phaseMessages_ = MessageSubscription(*this, {EventIDs::EventExitLoginEnterLobby, EventIDs::EventExitLevelEnterLobby,
                                                 EventIDs::EventExitLobbyEnterLevel});

    // The conditions reach the managers through this when they are called, so they can be written
    // before the managers exist. Each manager must be assigned by the time a condition that names
    // it is first tested.
    const auto patched = [this] { return hotfixManager->Finish(); };
    const auto catalogRead = [this] { return assetBundleNode->loadSuccess; };
    const auto tablesLoaded = [this] { return excelSystemManager->excelLoadSuccess; };
    const auto uiUp = [this] { return uiManager->uiLoadSuccess; };

    // Managers that are ready in the same frame enter in this order.
    hotfixManager = AttachNode(make_shared<HotfixManager>("HotfixManager"));
    assetBundleNode = AttachNodeUntil(make_shared<AssetBundleNode>("AssetBundleNode"), patched);
    // Listed ahead of the tables it waits for. That does no harm, since the condition holds it
    // back, and it puts the profile before the other managers that wait for the tables.
    gameProfileManager = AttachNodeUntil(make_shared<GameProfileManager>(), tablesLoaded);
    excelSystemManager = AttachNodeUntil(make_shared<ExcelSystemManager>(), catalogRead);
    localizationManager = AttachNodeUntil(make_shared<LocalizationManager>(), tablesLoaded);
    atbManager = AttachNodeUntil(make_shared<AtbManager>(), tablesLoaded);
    uiManager = AttachNodeUntil(make_shared<UIManager>(), tablesLoaded);
    alertCircleSystem = AttachNodeUntil(make_shared<AlertCircleSystem>(), uiUp);
    globalConstantManager = AttachNodeUntil(make_shared<GlobalConstantManager>(), tablesLoaded);
    soundManager = AttachNodeUntil(make_shared<SoundManager>(), tablesLoaded);
    // Waits for the UI, as the title screen needs it. Its entry begins the title phase.
    loginManager = AttachNodeUntil(make_shared<LoginManager>(), uiUp);
    fsmManager = AttachNodeUntil(make_shared<FSMManager>(), uiUp);
    chaInitBlackboardMgr = AttachNodeUntil(make_shared<CharacterInitBlackboardManager>(), tablesLoaded);
    serverTimeManager = AttachNodeUntil(make_shared<ServerTimeManager>(), tablesLoaded);
    // No member keeps this one, so unlike the others it cannot be reached through the root's
    // fields.
    AttachNodeUntil(make_shared<ORCAManager>(), uiUp);

    // Made now so that the pointers are set from the start, but attached only when the player
    // moves to that phase.
    lobbyManager = make_shared<LobbyManager>();
    levelManager = make_shared<LevelManager>();
}

void GameRootLogicNode::OnExit() {
    // Detaching does not destroy the managers held in members; those pointers keep them alive
    // until the root itself is destroyed.
    DetachAllChildren();
    phaseMessages_.Reset();
}

}  // namespace rr
