#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// The node of the badges that show what is new. Attached once the user interface is up.
class AlertCircleSystem : public ManagerNode<AlertCircleSystem> {
public:
    AlertCircleSystem() : ManagerNode("AlertCircleSystem") {}
};

}  // namespace rr
