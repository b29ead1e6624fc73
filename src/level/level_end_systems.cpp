/*
 * Reacts to the player's death while a level runs, and clears away battle entities after a level
 * is left. The first system works through its queued messages, shows the continue screen and
 * pauses the level. The second lets one update pass, cleans, and then arranges its own removal.
 */
#include "level/level_end_systems.h"

#include "app/reactive/reactives.h"
#include "level/level_gui_manager.h"
#include "level/level_manager.h"
#include "presentation/effects/sfx.h"
#include "presentation/effects/sfx_system.h"
#include "skills/auto_skill.h"
#include "skills/skill_context.h"

namespace rr {
namespace {

void CleanUp(Frame& frame) {
    // Destructions are recorded while the queries run and carried out by Playback after the last
    // one, so the loops do not remove entities from under themselves.
    CommandBuffer commands(frame.world);
    frame.Each<SkillContext>().Without<SFX>().Run([&](Entity skill, SkillContext& context) {
        context.isBreak = true;
        commands.Destroy(skill);
    });
    frame.Each<const SFXInstance, const SFXLastOne>().Run(
        [&](Entity effect, const SFXInstance& picture, const SFXLastOne& chain) {
            commands.Destroy(picture.instanceEntity);
            commands.Destroy(chain.lastOne);
            DestroyEffect(frame.world, effect, commands);
        });
    frame.Each<>().With<AutoSkillRangeOwner>().Run([&](Entity range) { commands.Destroy(range); });
    commands.Playback();
}

}  // namespace

void LevelEndSystem::OnUpdate(Frame&) {
    for (const EventMessage& message : TakeMessages()) {
        // The news of a death can arrive after its level was left.
        LevelManager* level = LevelManager::Instance();
        if (!level || !level->CurrentLevel() || message.GetEventBody<PlayerDeadMessage>().deadCount <= 0) continue;

        LevelGUIManager::ShowContinue();
        // The pause has its own flag, so releasing another reason, such as the shop, does not set
        // the level going again.
        level->PauseTimeTick(PauseFlag::LevelEndSystem);
    }
}

void LevelCleanSystem::OnUpdate(Frame& frame) {
    if (delayClean_ > 0) {
        --delayClean_;
        return;
    }
    CleanUp(frame);
    // Until the callback runs, further updates may clean again, but they must not restart the
    // timer.
    if (farewell_.IsRunning()) return;
    // Destroying the system here would end the object whose OnUpdate is still running, so a later
    // callback does it.
    farewell_ = FramerReactive::Framer(1, 1)->ToDo(
        [&world = frame.world](auto&) { world.Systems().Destroy<LevelCleanSystem>(); });
}

}  // namespace rr
