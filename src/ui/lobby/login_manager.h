#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// The title phase: attached from the end of start-up until the player enters the lobby.
class LoginManager : public ManagerNode<LoginManager> {
public:
    LoginManager() : ManagerNode("LoginManager") {}

private:
    void OnEnter() override;
    void OnExit() override;
};

}  // namespace rr
