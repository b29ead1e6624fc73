#include "ai/fsm.h"

#include "blackboard/blackboard.h"

namespace rr {

void FSMContext::SetTarget(Entity newTarget, Blackboard& blackboard) {
    if (target == newTarget) return;
    target = newTarget;
    targetChanged = true;
    blackboard.Set(FSMBaseVar::BaseEntity_FSMTarget, newTarget);
}

void StateComponent::Enter(FSMAgent& agent) {
    std::visit([&](auto& current) { current.Enter(agent); }, state);
}

void StateComponent::Update(FSMAgent& agent) {
    std::visit([&](auto& current) { current.Update(agent); }, state);
}

void StateComponent::Exit(FSMAgent& agent) {
    std::visit([&](auto& current) { current.Exit(agent); }, state);
}

bool StateEventComponent::TriggerOnUpdate(FSMAgent& agent) const {
    return std::visit([&](const auto& test) { return test.TriggerOnUpdate(agent); }, condition);
}

}  // namespace rr
