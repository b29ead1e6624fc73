#include "ui/lobby/lobby_manager.h"

#include "ui/framework/ui_system.h"
#include "ui/lobby/equipment.h"
#include "ui/lobby/lobby.h"
#include "ui/widgets/popup_tips.h"

namespace rr {

class UIChaBuildingView;

void LobbyManager::ShowLobby() const { UISystem::uiKit->ShowUI<UILobbyView>(lobbyViewModel_); }

void LobbyManager::ShowChaBuilding() { UISystem::uiKit->ShowUI<UIChaBuildingView>(); }

void LobbyManager::ShowEquipment() { UISystem::uiKit->ShowUI<UIEquipmentView>(); }

void LobbyManager::OnEnter() {
    lobbyViewModel_ = std::make_shared<UILobbyViewModel>();
    PopupTips::OpenPanel();
    ShowLobby();
}

void LobbyManager::OnExit() {
    UISystem::uiKit->CloseUI<UILobbyView>();
    UISystem::uiKit->CloseUI<UIPopupTipsView>();
    lobbyViewModel_.reset();
}

}  // namespace rr
