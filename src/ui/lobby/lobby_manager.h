#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// The lobby phase: attached while the player is between levels.
class LobbyManager : public ManagerNode<LobbyManager> {
public:
    LobbyManager() : ManagerNode("LobbyManager") {}
};

}  // namespace rr
