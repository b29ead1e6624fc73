#pragma once

#include "characters/attributes/character_atb_tree.h"
#include "characters/character_motion.h"
#include "engine/ecs/world.h"

namespace rr {

// Makes the character's run animation keep up with its MoveSpeed.
inline void PaceRunAnimation(World& world, Entity character, const CharacterAtbTree& attributes) {
    auto* animation = world.Find<LocalmotionSpeed>(character);
    if (!animation) return;
    const auto speed = static_cast<float>(attributes.GetAtb(AtbType::MoveSpeed));
    animation->value = animation->avgSpeed == 0 ? 1 : (speed - animation->avgSpeed) / animation->avgSpeed + 1;
}

}  // namespace rr
