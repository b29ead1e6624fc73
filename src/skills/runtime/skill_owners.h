#pragma once

#include "engine/core/int_map.h"
#include "engine/ecs/world.h"
#include "skills/skill_requests.h"

namespace rr {

// Finds the character that a request names. It remembers where everyone was, and looks through the characters again,
// once in an update at most, only when asked for one that is new or gone.
class SkillOwners {
public:
    void BeginUpdate() { isFresh_ = false; }
    // Null when no enabled character of that kind has the running index.
    Entity GetSkillOwner(World& world, int32_t index, CastSkillEntityType type);

private:
    Entity Recall(const World& world, int32_t index, CastSkillEntityType type) const;
    void Refresh(World& world);

    IntMap<int32_t, Entity> players_;
    IntMap<int32_t, Entity> monsters_;
    bool isFresh_ = false;
};

}  // namespace rr
