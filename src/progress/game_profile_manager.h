#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// The node of the player's saved progress. Attached once the tables have loaded.
class GameProfileManager : public ManagerNode<GameProfileManager> {
public:
    GameProfileManager() : ManagerNode("GameProfileManager") {}
};

}  // namespace rr
