/*
 * Instantiates the prefab afresh, so the copy starts from the template and not from the unit's
 * present state, then strips its character components and queues the idle animation on its
 * separate renderable entity.
 */
#include "level/control/unit_mirror.h"

#include "characters/character.h"
#include "characters/character_view.h"
#include "presentation/animation/animation_requests.h"

namespace rr {

Entity CreateUnitMirror(World& world, Entity unit) {
    const Entity prefab = world.ValueOr<CharacterPrefab>(unit).prefab;
    if (!world.Exists(prefab)) return kNullEntity;

    const Entity mirror = world.Instantiate(prefab);
    world.Remove<Player, Monster, Minion>(mirror);
    world.Append(world.ValueOr<CharacterRenderable>(mirror).entity, PlayAnimationRequest{.animationName = "Idle_M"});
    return mirror;
}

}  // namespace rr
