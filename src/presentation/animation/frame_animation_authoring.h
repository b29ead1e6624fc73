#pragma once

#include <vector>

#include "engine/ecs/world.h"
#include "presentation/animation/frame_animation.h"

namespace rr {

class Baker;

// Animates the flipbook of the object's SpriteRenderer. When that is a FrameSheet, leave out the rate and the clips.
struct FrameAnimationAuthoring {
    FixedText32 defaultAnimationName;  // plays on layer 0
    float frameRate = 0;
    std::vector<FrameAnimationClip> animationClips;
    RR_FIELDS(defaultAnimationName, frameRate, animationClips)

    void Bake(Baker& baker) const;
};

// Marks a body that is asked for its clips by asset path. It adds nothing to the entity.
struct AnimMapAuthoring {
    std::string path;
    RR_FIELDS(path)
};

// Gives an entity everything that FrameAnimationSystem needs.
void AddFrameAnimation(World& world, Entity entity, const FrameAnimationAuthoring& authoring);

}  // namespace rr
