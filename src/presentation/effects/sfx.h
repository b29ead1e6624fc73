// An effect ("SFX") is a skill run with a place in the world: a shot, a blast, an aura. What is seen of it is a
// separate, pooled instance of its template.
#pragma once

#include <cstdint>

#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"

namespace rr {

// Marks an effect.
struct SFX {
    int32_t id = 0;  // always 0; its row is in its SkillContext
};

enum class ChildObjectTrait : int32_t {
    DestroyOnArrive,
    DestroyOnHit,
    DestroyOnSrcDead,
    DestroyOnTargetDead,
    WouldNotHitSameEntity
};

struct SFXTrait {
    int32_t trait = 0;  // one bit for each ChildObjectTrait

    constexpr bool IsTrait(ChildObjectTrait mask) const { return trait >> (static_cast<int32_t>(mask) & 31) & 1; }
};

struct SFXSize {
    float value = 0;  // the radius within which it has arrived
};

// Both are null until the visual exists.
struct SFXInstance {
    Entity prefab;
    Entity instanceEntity;
};

// A stand-in that holds the transform of the previous effect of a chain, or null. It is destroyed with this effect.
struct SFXLastOne {
    Entity lastOne;
};

// Present until the visual is made.
struct SFXRemarkName {
    FixedText64 value;
};

// On the effect and on its visual.
struct SFXInstYOffset {
    float value = 0;
};

// On the visual; null once it is back in its pool.
struct SFXEntityRef {
    Entity entity;
};

}  // namespace rr
