/*
 * Drives two colour effects on a character's renderers: a hit flash in the alpha of
 * CharacterColor, and a fade in the alpha of CharacterBaseColor. The flash runs on the one entity
 * named by CharacterRenderable and is mirrored onto the boss for a boss part; its Exit goes
 * through the CharacterRenderer buffer to put kNoFlash back. The fade has no Exit, so its last
 * alpha stays.
 */
#include "characters/actions/action_kinds.h"
#include "characters/boss_part.h"
#include "characters/character_colors.h"
#include "characters/character_view.h"
#include "characters/view/character_tint.h"
#include "engine/math/scalar.h"

namespace rr::actions {
namespace {

// Falls from no flash to `lerpValue` at half time, and rises again.
float FlashWeight(const HitColorAction& action) {
    // With a duration of 0.25, half is 0.125: a time of 0.125 gives lerpValue in full, and 0.1875
    // lies midway back to kNoFlash.
    const float half = action.duration * 0.5f;
    if (action.time <= half) return Lerp(kNoFlash, action.lerpValue, action.time / half);
    return Lerp(action.lerpValue, kNoFlash, (action.time - half) / half);
}

// A boss draws its parts, so a part's flash shows on the boss. False for a part whose boss has nothing to show it on.
bool FlashOnBoss(World& world, Entity character, float weight) {
    const auto* part = world.Find<BossPart>(character);
    if (!part) return true;
    const auto* boss = world.Find<CharacterRenderable>(part->bossEntity);
    if (boss) SetPartFlash(world, boss->entity, part->partID, weight);
    return boss != nullptr;
}

}  // namespace

void Enter(HitColorAction& action, Entity, Parameters parameters) {
    // The duration and weight that came with the request are replaced by the ones from the global
    // constants, and time restarts at 0.
    action = {.duration = parameters.hitColorDuration, .lerpValue = parameters.hitColorAlpha};
}

bool Update(HitColorAction& action, Entity character, Parameters parameters) {
    World& world = parameters.world;
    action.time += parameters.deltaTime;
    auto* flash = world.Find<CharacterColor>(world.ValueOr<CharacterRenderable>(character).entity);
    if (!flash) return false;

    flash->color.w = FlashWeight(action);
    return !FlashOnBoss(world, character, flash->color.w) || action.time <= action.duration;
}

void Exit(HitColorAction&, Entity character, Parameters parameters) {
    World& world = parameters.world;
    const auto* renderers = world.FindBuffer<CharacterRenderer>(character);
    if (!renderers) return;
    for (const auto [renderer] : *renderers) {
        auto* flash = world.Find<CharacterColor>(renderer);
        if (!flash) return;
        flash->color.w = kNoFlash;
        FlashOnBoss(world, character, kNoFlash);
    }
}

void Enter(SetAlphaAction& action, Entity, Parameters) { action.time = 0; }

bool Update(SetAlphaAction& action, Entity character, Parameters parameters) {
    action.time += parameters.deltaTime;
    const auto* renderers = parameters.world.FindBuffer<CharacterRenderer>(character);
    if (!renderers) return false;
    for (const auto [renderer] : *renderers) {
        auto* base = parameters.world.Find<CharacterBaseColor>(renderer);
        if (!base) return false;
        // Fading from 1 to 0 in 0.5 seconds, a time of 0.125 gives 0.75. The last update is the
        // first one past fadeTime, and the clamp keeps it from overshooting toAlpha.
        base->color.w = Lerp(action.fromAlpha, action.toAlpha, Clamp01(action.time / action.fadeTime));
    }
    return action.time <= action.fadeTime;
}

}  // namespace rr::actions
