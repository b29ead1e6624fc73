// The base of a logic node that the game has one of and reaches from anywhere:
//
//     class SoundManager : public ManagerNode<SoundManager> {
//     public:
//         SoundManager() : ManagerNode("SoundManager") {}
//     };
//
// The root node creates its managers when it is entered and keeps them until it is gone, so `X::Instance()` answers
// for that long, attached or not, and no manager has to know the root. A test may create a manager on its own.
#pragma once

#include "app/nodes/logic_node.h"

namespace rr {

template <class Derived>
class ManagerNode : public LogicNode {
public:
    // Null while no such manager exists.
    static Derived* Instance() { return static_cast<Derived*>(instance_); }

protected:
    explicit ManagerNode(std::string name) : LogicNode(std::move(name)) { instance_ = this; }
    ~ManagerNode() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline ManagerNode* instance_ = nullptr;
};

}  // namespace rr
