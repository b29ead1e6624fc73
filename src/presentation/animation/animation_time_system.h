#pragma once

#include "engine/ecs/system.h"

namespace rr {

// Owns AnimationTimeData: follows the world's time and counts the pauses out of it.
class AnimationTimeSystem : public System {
public:
    using Group = PresentationSystemGroup;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

private:
    bool lastPauseState_ = false;
};

}  // namespace rr
