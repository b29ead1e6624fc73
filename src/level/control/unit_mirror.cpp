#include "level/control/unit_mirror.h"

#include "app/messages/event_manager.h"
#include "characters/character.h"
#include "characters/character_view.h"
#include "presentation/animation/animation_requests.h"
#include "skills/skill_requests.h"

namespace rr {

Entity CreateUnitMirror(World& world, Entity unit) {
    const Entity prefab = world.ValueOr<CharacterPrefab>(unit).prefab;
    if (!world.Exists(prefab)) return kNullEntity;

    const Entity mirror = world.Instantiate(prefab);
    world.Remove<Player, Monster, Minion>(mirror);
    world.Append(world.ValueOr<CharacterRenderable>(mirror).entity, PlayAnimationRequest{.animationName = "Idle_M"});
    return mirror;
}

void RequestUnitSFX(const World& world, Entity unit, int32_t sfxID, Entity target, Vec3 position) {
    const auto* info = world.Find<CharacterInfo>(unit);
    if (!info) return;
    const RequestSFX request{.entityType = CastSkillEntityType::Monster,
                             .characterIndex = info->index,
                             .sfxID = sfxID,
                             .target = target,
                             .targetPos = position};
    EventManager::Dispatch(EventIDs::EventRequestSFX, request, false);
}

}  // namespace rr
