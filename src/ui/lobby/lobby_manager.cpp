/*
 * Drives the phase between levels: entering makes the lobby's view model and shows the lobby, and
 * the Show methods bring up the other screens. One model serves each showing of the lobby until
 * the phase ends.
 */
#include "ui/lobby/lobby_manager.h"

#include "ui/framework/ui_system.h"
#include "ui/lobby/equipment.h"
#include "ui/lobby/lobby.h"
#include "ui/lobby/roster/roster.h"
#include "ui/widgets/popup_tips.h"

namespace rr {

void LobbyManager::ShowLobby() const { UISystem::uiKit->ShowUI<UILobbyView>(lobbyViewModel_); }

void LobbyManager::ShowChaBuilding() { UISystem::uiKit->ShowUI<UIChaBuildingView>(); }

void LobbyManager::ShowEquipment() { UISystem::uiKit->ShowUI<UIEquipmentView>(); }

void LobbyManager::OnEnter() {
    // Must precede ShowLobby, which hands this model to the view.
    lobbyViewModel_ = std::make_shared<UILobbyViewModel>();
    PopupTips::OpenPanel();
    ShowLobby();
    // With its template at hand, the roster replaces the lobby without a blank frame.
    UISystem::LoadObjectFunc(UISystem::uiKit->GetTemplatePath(TypeName<UIChaBuildingView>()), [](const auto&) {});
}

void LobbyManager::OnExit() {
    UISystem::uiKit->CloseUI<UILobbyView>();
    UISystem::uiKit->CloseUI<UIPopupTipsView>();
    // Released only after the view that shows it has been told to close.
    lobbyViewModel_.reset();
}

}  // namespace rr
