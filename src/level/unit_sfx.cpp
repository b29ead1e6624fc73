/*
 * Turns a wish for an effect on a unit into an EventRequestSFX event, which names the unit by its
 * character index and not by its entity.
 */
#include "level/unit_sfx.h"

#include "app/messages/event_dispatcher.h"
#include "characters/character.h"
#include "engine/ecs/transform.h"
#include "skills/skill_requests.h"

namespace rr {

void RequestUnitSFX(World& world, Entity unit, int32_t sfxID, Entity target, Vec3 position) {
    const auto* info = world.Find<CharacterInfo>(unit);
    if (!info) return;
    const RequestSFX request{.entityType = CastSkillEntityType::Monster,
                             .characterIndex = info->index,
                             .sfxID = sfxID,
                             .target = target,
                             .targetPos = position};
    EventDispatcher::DispatchEvent(EventIDs::EventRequestSFX, request, world);
}

void RequestUnitSFX(World& world, Entity unit, int32_t sfxID) {
    // The position is taken once, at the call; the unit is also passed as the target.
    if (const auto* pose = world.Find<LocalTransform>(unit)) RequestUnitSFX(world, unit, sfxID, unit, pose->position);
}

}  // namespace rr
