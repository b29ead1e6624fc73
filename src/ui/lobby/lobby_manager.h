#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

class UILobbyViewModel;

// The lobby phase: attached while the player is between levels.
class LobbyManager : public ManagerNode<LobbyManager> {
public:
    LobbyManager() : ManagerNode("LobbyManager") {}

    // Null while it is not attached.
    const std::shared_ptr<UILobbyViewModel>& LobbyViewModel() const { return lobbyViewModel_; }

    void ShowLobby() const;
    // There is no shop outside a level.
    void ShowShop() const { ShowLobby(); }
    static void ShowChaBuilding();
    static void ShowEquipment();

private:
    void OnEnter() override;
    void OnExit() override;

    std::shared_ptr<UILobbyViewModel> lobbyViewModel_;
};

}  // namespace rr
