#include "app/boot/world_systems.h"

#include "app/messages/system_groups.h"
#include "app/pools/entity_pool.h"
#include "assets/asset_systems.h"
#include "level/level_end_systems.h"
#include "presentation/animation/animation_systems.h"
#include "presentation/materials/material_systems.h"
#include "skills/targets/minion_pos_system.h"

namespace rr {

// Within a group, systems that no constraint orders update in the order of these lines.
void CreateWorldSystems(World& world) {
    CreateSystemGroups(world);

    Schedule& systems = world.Systems();
    systems.Create<EntityPoolSystem>();
    CreateAssetSystems(world);
    systems.Create<MinionPosSystem>();
    systems.Create<LevelEndSystem>();
    CreateAnimationSystems(world);
    systems.Create<ObjectMaterialPropertiesSystem>();
    systems.Create<ObjectMaterialChangedSystem>();
}

}  // namespace rr
