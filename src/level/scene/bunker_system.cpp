/*
 * Looks in each frame for a minion near every free bunker, and hands the first one found to
 * OnMinionInBunker, which requests the skill, pins the minion's movement and restarts its AI.
 * Occupied bunkers are passed over, so this happens once for each bunker.
 */
#include "level/scene/bunker_system.h"

#include <algorithm>

#include "characters/character_motion.h"
#include "characters/character_rosters.h"
#include "characters/forbid_flag.h"
#include "engine/ecs/transform.h"
#include "engine/math/geometry.h"
#include "level/scene/restart_ai.h"
#include "skills/skill_requests.h"

namespace rr {
namespace {

// The first in roster order, not the nearest. Squares are compared to spare a root, and the edge
// itself is outside: with radius 3, a distance of exactly 3 fails as 9 < 9.
Entity FirstMinionWithin(const World& world, Vec3 center, float radius) {
    const std::vector<Entity>& minions = world.Singleton<MinionEntities>()->minionEntities;
    const auto found = std::ranges::find_if(minions, [&](Entity minion) {
        const auto* pose = world.Find<LocalTransform>(minion);
        return pose && DistanceSq(pose->position, center) < radius * radius;
    });
    return found == minions.end() ? kNullEntity : *found;
}

void OnMinionInBunker(World& world, Entity minion, Vec3 bunkerPos) {
    const RequestSkill request{.entityType = CastSkillEntityType::Monster,
                               .characterIndex = world.Get<CharacterInfo>(minion).index,
                               .skillID = BunkerSystem::kEnterSkillID,
                               .targetPos = bunkerPos};
    EventDispatcher::DispatchEvent(EventIDs::EventRequestSkill, request, world);
    // Target and last position are both the bunker, so no stretch of the old walk remains.
    world.Set(minion, MonsterMove{.targetPos = bunkerPos, .lastPos = bunkerPos});

    auto* forbid = world.Find<ForbidFlag>(minion);
    // Without the component the minion is neither held nor restarted, though the skill has been
    // requested by then.
    if (!forbid) return;
    forbid->SetForbidFlag(ForbidFlagType::ForbidMove, SystemType::CharacterSystem, true);
    RestartAI(world, minion);
}

}  // namespace

// FirstMinionWithin reads this singleton without a check, so the update must not run before it
// exists.
void BunkerSystem::OnCreate(World&) { RequireForUpdate<MinionEntities>(); }

void BunkerSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    frame.Each<BunkerOccupied, const BunkerRadius>().With<LocalTransform>().Run(
        [&](Entity bunker, BunkerOccupied& occupied, const BunkerRadius& reach) {
            if (occupied.entity) return;
            const Vec3 position = WorldPosition(world, bunker);
            const Entity minion = FirstMinionWithin(world, position, reach.radius);
            // Only the first minion found is examined; if it has no CharacterInfo, the bunker
            // stays free and tries again in the next frame.
            if (!world.Has<CharacterInfo>(minion)) return;

            occupied.entity = minion;
            OnMinionInBunker(world, minion, position);
        });
}

}  // namespace rr
