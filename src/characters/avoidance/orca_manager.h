#pragma once

#include "app/nodes/manager_node.h"
#include "engine/ecs/entity.h"

namespace rr {

// Loads the table of which collision layers respect which, and publishes it as the ORCAFlagLut singleton. Nobody walks
// until it has.
class ORCAManager : public ManagerNode<ORCAManager> {
public:
    ORCAManager() : ManagerNode("ORCAManager") {}

private:
    void OnEnter() override;
    void OnExit() override;

    Entity orcaLutEntity_;
    std::shared_ptr<bool> entered_;  // a load that answers after this is gone is ignored
};

}  // namespace rr
