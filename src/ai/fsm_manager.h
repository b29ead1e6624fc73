#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// The node of the state machines. Attached once the user interface is up.
class FSMManager : public ManagerNode<FSMManager> {
public:
    FSMManager() : ManagerNode("FSMManager") {}
};

}  // namespace rr
