#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

class UIPopupTipsViewModel;

// Brings the user interface up, with the counter of daily quests as its child. Attached once the tables have loaded.
class UIManager : public ManagerNode<UIManager> {
public:
    UIManager() : ManagerNode("UIManager") {}

    bool uiLoadSuccess = false;
    std::shared_ptr<UIPopupTipsViewModel> popupTipsViewModel;  // shared by the lobby and the levels

private:
    void OnEnter() override;
    void OnExit() override;
};

}  // namespace rr
