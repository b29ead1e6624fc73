#pragma once

#include "engine/ecs/system.h"

namespace rr {

// Advances every ParticleSystem, once the frame's poses are final. Needs no GL context.
class ParticleUpdateSystem : public System {
public:
    using Group = PresentationSystemGroup;
    void OnUpdate(Frame& frame) override;
};

// Tells apart the times that an entity has been enabled; see ParticleSystem::BeginUse.
uint64_t CurrentUse(const World& world, Entity entity);

}  // namespace rr
