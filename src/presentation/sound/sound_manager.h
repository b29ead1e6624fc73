#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// The node of one-shot sounds. Attached once the tables have loaded.
class SoundManager : public ManagerNode<SoundManager> {
public:
    SoundManager() : ManagerNode("SoundManager") {}
};

}  // namespace rr
