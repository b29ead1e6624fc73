/*
 * Passes each call on to the member that the variant holds, and keeps the blackboard's copy of the
 * target in step with the context.
 */
#include "ai/fsm.h"

#include "app/util/reach.h"
#include "blackboard/blackboard.h"

namespace rr {

void FSMContext::SetTarget(Entity newTarget, Blackboard& blackboard) {
    // Setting the same target again must not raise targetChanged, which asks for the pre-cooldowns
    // to be rebuilt.
    if (target == newTarget) return;
    target = newTarget;
    targetChanged = true;
    blackboard.Set(FSMBaseVar::BaseEntity_FSMTarget, newTarget);
}

void StateComponent::Enter(FSMAgent& agent) {
    MarkRan(static_cast<FSMStateType>(state.index()));
    std::visit([&](auto& current) { current.Enter(agent); }, state);
}

void StateComponent::Update(FSMAgent& agent) {
    std::visit([&](auto& current) { current.Update(agent); }, state);
}

void StateComponent::Exit(FSMAgent& agent) {
    std::visit([&](auto& current) { current.Exit(agent); }, state);
}

bool StateEventComponent::TriggerOnUpdate(FSMAgent& agent) const {
    if (written) MarkRan(static_cast<FSMStateEventType>(condition.index()));
    return std::visit([&](const auto& test) { return test.TriggerOnUpdate(agent); }, condition);
}

}  // namespace rr
