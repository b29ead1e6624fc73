#pragma once

#include "engine/ecs/system.h"

namespace rr {

// Plays the requests of frame-animated entities and says, in AnimMapTimeAndLen, which frame each one shows.
class FrameAnimationSystem : public System {
public:
    // So that a request shows in the frame in which it is made.
    using After = Systems<class CharacterSystemGroup, class SkillSystemGroup>;

    void OnUpdate(Frame& frame) override;
};

// Rewinds what has gone back to its pool, so that it starts its clips afresh when it is used again.
class FrameAnimationRewindSystem : public System {
public:
    using Group = class EntityPoolSystemGroup;
    using Before = Systems<class EntityPoolSystem>;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
