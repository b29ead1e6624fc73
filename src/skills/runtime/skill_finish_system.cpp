/*
 * Ends finished runs in two steps: skills are destroyed on the spot, then SFXFinishJob gets a pool
 * and a command buffer that is played back after it.
 */
#include "skills/runtime/skill_finish_system.h"

#include "app/pools/entity_pool.h"
#include "engine/ecs/ecs.h"
#include "presentation/effects/sfx.h"
#include "presentation/effects/sfx_system.h"
#include "skills/character_skills.h"
#include "skills/skill_context.h"

namespace rr {

void SkillFinishSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    world.Each<const SkillContext>().With<SkillFinishTag>().Without<SFX>().Run(
        [&](Entity skill, const SkillContext& context) {
            auto* running = world.Find<CharacterRunningSkill>(context.owner);
            // A caster whose entry already names another skill keeps that entry.
            if (running && running->skillEntity == skill) *running = {};
            world.Destroy(skill);
        });

    EntityPool pool(world);
    CommandBuffer commands(world);
    SFXFinishJob(world, pool, commands);
    commands.Playback();
}

}  // namespace rr
