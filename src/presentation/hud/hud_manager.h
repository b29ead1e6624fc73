#pragma once

#include "app/messages/event_manager.h"
#include "app/nodes/logic_node.h"

namespace rr {

// Tells the life bars of each hit and heal that the player takes. Attached for one level.
class HUDManager : public LogicNode, private IMessageListener {
public:
    HUDManager() : LogicNode("HUDManager") {}

private:
    void OnEnter() override { subscription_ = MessageSubscription(*this, {EventIDs::EventPlayerHurt}); }
    void OnExit() override { subscription_.Reset(); }
    void OnDispatchMsg(const EventMessage& message) override;

    MessageSubscription subscription_;
};

}  // namespace rr
