// Each waits out the death animation and then finishes the death.
#include "app/pools/entity_pool.h"
#include "characters/actions/action_kinds.h"
#include "characters/character_view.h"
#include "level/control/dead_minion.h"
#include "level/level_global_data.h"
#include "level/level_messages.h"
#include "level/scene/scene_prop_messages.h"
#include "skills/auto_skill.h"
#include "tables/rows/shop_rows.h"
#include "triggers/trigger_instances.h"

namespace rr::actions {
namespace {

// Serves the kinds that have a time and a duration. The wait ends with the first update past the
// duration: at 0.4 seconds a frame, a duration of 1 sees 0.4, 0.8 and 1.2 and ends on the third.
template <class Death>
bool Wait(Death& action, Parameters parameters) {
    action.time += parameters.deltaTime;
    return action.time <= action.duration;
}

}  // namespace

// An award with any gems at all counts as one.
void Enter(DeadAction& action, Entity, Parameters parameters) {
    action.time = 0;
    auto* resource = parameters.world.Singleton<LevelGameResource>();
    if (!resource) return;
    // Gems are counted here, as the death begins, whereas the props drop in Exit. An id listed
    // twice counts twice, and one without a row is passed over.
    for (const int32_t awardID : action.awardIDs) {
        const ExcelScenePropAward* award = ExcelScenePropAward::Find(awardID);
        if (award && award->gem != 0) ++resource->gem;
    }
}

bool Update(DeadAction& action, Entity, Parameters parameters) { return Wait(action, parameters); }

void Exit(DeadAction& action, Entity character, Parameters parameters) {
    World& world = parameters.world;
    if (!action.awardIDs.empty()) {
        // The position is copied now, so the drop does not depend on the character after playback
        // has despawned it.
        const ScenePropSpawnRequest drop{.position = world.ValueOr<LocalTransform>(character).position,
                                         .awardIDs = action.awardIDs};
        EventDispatcher::DispatchEvent(EventIDs::EventSpawnSceneProp, drop, parameters.commands);
    }
    ReleaseTriggers(world, character);
    world.Destroy(world.ValueOr<AutoSkillRangeEntity>(character).entity);
    // Queued, because RunActions still has to remove this action from the character's buffer once
    // Exit returns.
    EntityPool(world).Despawn(action.prefab, character, parameters.commands);
}

void Enter(PlayerDeadAction& action, Entity, Parameters) { action.time = 0; }

bool Update(PlayerDeadAction& action, Entity, Parameters parameters) { return Wait(action, parameters); }

// Only reports the death; the player's entity is left as it is.
void Exit(PlayerDeadAction&, Entity, Parameters parameters) {
    EventDispatcher::DispatchEvent(EventIDs::EventPlayerDead, PlayerDeadMessage{.deadCount = 1}, parameters.commands);
}

void Enter(MinionDeadAction& action, Entity, Parameters) { action.time = 0; }

bool Update(MinionDeadAction& action, Entity, Parameters parameters) { return Wait(action, parameters); }

void Exit(MinionDeadAction&, Entity character, Parameters parameters) {
    if (!parameters.world.Has<LocalTransform>(character)) return;
    // The minion is moved out of sight rather than despawned, and keeps its x and z. The message
    // is queued after the move and carries the entity.
    parameters.commands.Modify<LocalTransform>(character,
                                               [](LocalTransform& pose) { pose.position.y = Sort2DTag::kHiddenY; });
    EventDispatcher::DispatchEvent(EventIDs::EventMinionDead, MinionDeadMsg{character}, parameters.commands);
}

}  // namespace rr::actions
