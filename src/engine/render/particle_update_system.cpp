/*
 * In parallel, gives each particle system its entity's current use number, then advances it at the
 * entity's world pose.
 */
#include "engine/render/particle_update_system.h"

#include "engine/ecs/transform.h"
#include "engine/render/particle_system.h"

namespace rr {

void ParticleUpdateSystem::OnUpdate(Frame& frame) {
    frame.Each<ParticleSystem>().Parallel([&](Entity entity, ParticleSystem& particles) {
        particles.BeginUse(CurrentUse(frame.world, entity));
        particles.Advance(frame.deltaTime, WorldPose(frame.world, entity).value);
    });
}

uint64_t CurrentUse(const World& world, Entity entity) {
    // Shifts bind tighter than ^. The count keeps only its low 16 bits, so uses 65536 apart look
    // alike.
    return uint64_t{world.EnableCount(entity)} << 48 ^ static_cast<uint64_t>(entity.version) << 24 ^ entity.index;
}

}  // namespace rr
