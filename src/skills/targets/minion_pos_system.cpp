/*
 * Writes one MinionPosInfo to the system's own entity for each point that has an id, an occupant
 * and a spawn marker component.
 */
#include "skills/targets/minion_pos_system.h"

#include "engine/ecs/ecs.h"
#include "level/scene/minion_position.h"

namespace rr {

void MinionPosSystem::OnCreate(World& world) {
    world.AddBuffer<MinionPosInfo>(Self());
    world.SetName(Self(), "MinionPosInfos");
}

void MinionPosSystem::OnUpdate(Frame& frame) {
    Buffer<MinionPosInfo>& points = *frame.world.AddBuffer<MinionPosInfo>(Self());
    frame.Each<const MinionPositionID, const MinionPositionOccupied, const MinionPositionSpawnID>().Run(
        [&](Entity point, const MinionPositionID& id, const MinionPositionOccupied& occupant,
            const MinionPositionSpawnID& marker) {
            // Free points are listed too; readers tell them apart by occupiedEntity.
            points.push_back({id.id, point, occupant.occupiedEntity, marker.spawnID});
        });
}

}  // namespace rr
