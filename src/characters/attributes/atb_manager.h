#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// The node of the attribute trees. Attached once the tables have loaded.
class AtbManager : public ManagerNode<AtbManager> {
public:
    AtbManager() : ManagerNode("AtbManager") {}
};

}  // namespace rr
