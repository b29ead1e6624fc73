#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// The node of crowd avoidance. Attached once the user interface is up.
class ORCAManager : public ManagerNode<ORCAManager> {
public:
    ORCAManager() : ManagerNode("ORCAManager") {}
};

}  // namespace rr
