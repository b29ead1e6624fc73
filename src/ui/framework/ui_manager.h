#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// Brings the user interface up. Attached once the tables have loaded.
class UIManager : public ManagerNode<UIManager> {
public:
    UIManager() : ManagerNode("UIManager") {}

    bool uiLoadSuccess = false;

private:
    void OnEnter() override;
    void OnExit() override;
};

}  // namespace rr
