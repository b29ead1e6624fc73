/*
 * Spawns a visual from the pool once an effect's template has loaded, copies the effect's pose to
 * it from then on, and takes both down when the effect finishes. SFXRemarkName marks an effect
 * that still waits for its visual; SFXInstance replaces it and admits the effect to the pose copy
 * and to SFXFinishJob. A separate system pauses and resumes the particles with the level.
 */
#include "presentation/effects/sfx_system.h"

#include "app/pools/entity_pool.h"
#include "assets/entities/asset_load.h"
#include "assets/scenes/scene_components.h"
#include "engine/render/particle_system.h"
#include "level/level_global_data.h"
#include "presentation/effects/sfx.h"
#include "skills/skill_context.h"

namespace rr {
namespace {

// No two effects share a visual, so the job may write to it.
struct SFXInstanceSyncJob {
    World& world;

    void operator()(const SFXInstance& instance, const LocalTransform& pose) const {
        world.Set(instance.instanceEntity, pose);
    }
};

struct SFXInstantiateJob {
    World& world;
    EntityPool pool{world};

    void operator()(Entity effect, const SFXRemarkName& name, const LocalTransform& pose, const AssetLoadResult& loaded,
                    const SkillContext& context, const SFXInstYOffset& height) {
        Entity visual;
        // An effect that broke or finished while loading gets no visual. It still receives an
        // SFXInstance, with a null entity, because SFXFinishJob matches only effects that have
        // one.
        if (!context.isBreak && !world.Has<SkillFinishTag>(effect)) {
            visual = pool.Spawn(loaded.asset);
            // The pose copy of this frame has already run, so a new visual needs its pose here.
            world.Set(visual, pose);
            world.Add(visual, SFXEntityRef{effect});
            world.Add(visual, height);
            world.Add(visual, EntityName{name.value});
        }
        world.Add(effect, SFXInstance{loaded.asset, visual});
        // Without the name the effect no longer matches this job, which keeps it from spawning a
        // second visual.
        world.Remove<AssetLoadRequest, SFXRemarkName>(effect);
    }
};

}  // namespace

void SFXSystem::OnCreate(World&) { RequireForUpdate<SceneSettings>(); }

void SFXSystem::OnUpdate(Frame& frame) {
    frame.Each<const SFXInstance, const LocalTransform>().Parallel(SFXInstanceSyncJob{frame.world});
    frame
        .Each<const SFXRemarkName, const LocalTransform, const AssetLoadResult, const SkillContext,
              const SFXInstYOffset>()
        .With<SFX>()
        .Run(SFXInstantiateJob{frame.world});
}

void DestroyEffect(const World& world, Entity effect, CommandBuffer& commands) {
    if (!world.Has<SFXRemarkName>(effect)) return commands.Destroy(effect);
    // The load may still be under way while the name is there. DestroyRequester needs a writable
    // world, so it waits for the playback.
    commands.Defer([effect](World& later) { DestroyRequester(later, effect); });
}

void SFXFinishJob(World& world, EntityPool& pool, CommandBuffer& commands) {
    world.Each<const SFXInstance, const SFXLastOne>().With<SkillFinishTag>().Run(
        [&](Entity effect, const SFXInstance& instance, const SFXLastOne& chain) {
            if (instance.instanceEntity) {
                // Cleared before the visual goes back to the pool, or a pooled visual would go on
                // naming a destroyed effect.
                commands.Set(instance.instanceEntity, SFXEntityRef{});
                if (instance.prefab) pool.Despawn(instance.prefab, instance.instanceEntity, commands);
            }
            commands.Destroy(chain.lastOne);
            DestroyEffect(world, effect, commands);
        });
}

void ComponentObjectPauseSystem::OnUpdate(Frame& frame) {
    const bool levelPause = LevelGlobalData::Instance().levelPause;
    frame.Each<ParticleSystem>().With<LocalTransform>().Run([&](ParticleSystem& particles) {
        if (levelPause) {
            particles.Pause();
        } else if (particles.IsPaused()) {
            // Only a paused system is played, so one that is not paused is left alone.
            particles.Play();
        }
    });
}

}  // namespace rr
