#pragma once

#include "engine/ecs/system.h"

namespace rr {

// Turns animation requests into calls on the entity's SkeletonPlayer, and stops the player during a pause.
class SkeletalAnimationSystem : public System {
public:
    // So that a request shows in the frame in which it is made.
    using After = Systems<class CharacterSystemGroup, class SkillSystemGroup>;

    void OnUpdate(Frame& frame) override;
};

// Carries a character's tint and hit flash to its skeleton's renderer, which the material sync does not reach.
class SkeletalRenderSystem : public System {
public:
    using After = Systems<class CharacterSystemGroup>;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
