/*
 * Resolves a trigger's parameters for one evaluation without copying its blackboard. The
 * constructor keeps a reference to the instance's variables and takes copies of its owner and the
 * event, and the reads try those before falling back on the blackboard.
 */
#include "triggers/trigger_handle.h"

#include <ranges>

#include "engine/ecs/transform.h"

namespace rr {

using Var = TriggerBlackboardBaseVar;

WorkingBlackboard::WorkingBlackboard(const World& world, Entity trigger, const TriggerParams& event)
    : world_(world),
      own_(world.Get<Blackboard>(trigger)),
      carrier_(world.Get<TriggerOwner>(trigger).owner),
      event_(event) {}

Entity WorkingBlackboard::Read(const SharedEntityData& parameter) const {
    const uint16_t key = parameter.key.Key();
    // Searched from the newest entry, so a later Set of the same key wins, also over the event's
    // parties below.
    for (const Written& written : written_ | std::views::reverse) {
        if (written.key == key) return written.value;
    }
    switch (key) {
        case Var::BaseEntity_Owner.Key(): return carrier_;
        case Var::BaseEntity_Src.Key(): return event_.src;
        case Var::BaseEntity_Target.Key(): return event_.target;
        default: return parameter.Read(own_);
    }
}

Vec3 WorkingBlackboard::Read(const SharedVector3Data& parameter) const {
    Entity party;
    switch (parameter.key.Key()) {
        case Var::BaseFloat3_PosOfOwner.Key(): party = carrier_; break;
        case Var::BaseFloat3_PosOfSrc.Key(): party = event_.src; break;
        case Var::BaseFloat3_PosOfTarget.Key(): party = event_.target; break;
    }
    // The position is the party's present one. When no transform is found, the parameter is read
    // from the trigger's own variables.
    const auto* transform = world_.Find<LocalTransform>(party);
    return transform ? transform->position : parameter.Read(own_);
}

}  // namespace rr
