#pragma once

#include "ai/target_candidates.h"
#include "app/messages/system_groups.h"
#include "engine/core/int_map.h"

namespace rr {

// Ticks every character's state machine once a frame. A transition that is chosen in one tick is taken in the next, so
// no state is entered and left in the same one. Targets and pre-cooldowns are kept in order even during a pause.
class FSMSystem : public System {
public:
    using Group = FSMSystemGroup;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;

private:
    void CollectPaths(World& world);

    TargetCandidates candidates_;
    IntMap<int32_t, Entity> pathPoints_;
};

}  // namespace rr
