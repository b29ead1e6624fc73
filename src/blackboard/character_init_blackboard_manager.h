#pragma once

#include "app/nodes/manager_node.h"

namespace rr {

// Owns the key registry and the characters' start variables. Attach it once the tables are loaded.
class CharacterInitBlackboardManager : public ManagerNode<CharacterInitBlackboardManager> {
public:
    CharacterInitBlackboardManager() : ManagerNode("CharacterInitBlackboardManager") {}

protected:
    void OnEnter() override;
    void OnExit() override;
};

}  // namespace rr
