#pragma once

#include <cstdint>

#include "engine/ecs/entity.h"
#include "triggers/character_state.h"

namespace rr {

// Buffer element on the owner: one effect of one of its states, the newest last.
struct CharacterStateEffect {
    CharacterStateEffectType effectType = CharacterStateEffectType::None;
    int32_t index = 0;  // a serial number, unique within the level; bit 31 is set on an effect that needs no updates
    Entity srcEntity;

    bool SkipUpdate() const { return index < 0; }
};

}  // namespace rr
