// Gives each effect its start pose, its way of moving and, once its template has loaded, a visual that follows it.
#pragma once

#include "app/messages/system_groups.h"
#include "engine/math/rotation.h"

namespace rr {

class Blackboard;
class EntityPool;
struct SpecialEffectsConfig;

struct SFXPose {
    Vec3 position{0};
    Quat rotation = kNoRotation;
};

class SFXSystem : public System {
public:
    using Group = SkillSystemGroup;
    using After = Systems<class SkillSystem>;

    // Where the row says that the effect starts. A missing entity is logged, and stands for the origin facing +z.
    static SFXPose InitSFXPose(const World& world, const SpecialEffectsConfig& config, Entity owner, Entity target,
                               Entity lastSFX, Vec3 targetPos);

    // Adds the components of the row's move type to an effect that has its start transform.
    static void InitMoveComponent(Entity sfxEntity, World& world, const SpecialEffectsConfig& config, Entity owner,
                                  Entity target, Vec3 targetPos, const Blackboard& skillBlackboard);

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
};

// The effect entity alone, whose template may still be loading.
void DestroyEffect(const World& world, Entity effect, CommandBuffer& commands);

// Records the end of every effect with a SkillFinishTag: its visual goes back to the pool, and it is destroyed with the
// stand-in for its predecessor.
void SFXFinishJob(World& world, EntityPool& pool, CommandBuffer& commands);

// Freezes every particle system of the world while the level is paused.
class ComponentObjectPauseSystem : public System {
public:
    using Group = SkillSystemGroup;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
