// A bunker is a round spot of the scene that takes in the first unit to come within reach, for the rest of the level.
#pragma once

#include "app/messages/system_groups.h"
#include "engine/core/fields.h"

namespace rr {

struct BunkerRadius {
    float radius = 0;
    RR_FIELDS(radius)
};

struct BunkerOccupied {
    Entity entity;  // null while it is free; nothing frees it again, not even the unit's death
    RR_FIELDS(entity)
};

// The unit that is taken in casts a skill toward the bunker, may no longer walk, and starts its state machine anew.
class BunkerSystem : public System {
public:
    using Group = SceneAreaSystemGroup;

    static constexpr int32_t kEnterSkillID = 5;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
