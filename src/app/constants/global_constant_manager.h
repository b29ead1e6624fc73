#pragma once

#include "app/constants/global_constant.h"
#include "app/nodes/manager_node.h"

namespace rr {

// The global constants exist while this node is attached, which is once the tables have loaded.
class GlobalConstantManager : public ManagerNode<GlobalConstantManager> {
public:
    GlobalConstantManager() : ManagerNode("GlobalConstantManager") {}

private:
    void OnEnter() override { GlobalConstant::Init(); }
    void OnExit() override { GlobalConstant::Dispose(); }
};

}  // namespace rr
