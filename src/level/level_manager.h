#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// The level phase: attached while a level is played.
class LevelManager : public ManagerNode<LevelManager> {
public:
    LevelManager() : ManagerNode("LevelManager") {}

    // Both are set before it is attached.
    std::string levelConfig;   // project path
    int32_t levelStageID = 0;  // LevelStages row
};

}  // namespace rr
