#include "app/boot/world_systems.h"

#include "app/messages/system_groups.h"
#include "app/pools/entity_pool.h"
#include "assets/asset_systems.h"

namespace rr {

// Within a group, systems that no constraint orders update in the order of these lines.
void CreateWorldSystems(World& world) {
    CreateSystemGroups(world);

    Schedule& systems = world.Systems();
    systems.Create<EntityPoolSystem>();
    CreateAssetSystems(world);
}

}  // namespace rr
