// The units that wait to be revived. Each has a ghost with a marker on a free minion position of the scene, and comes
// back there with full health when its time is up.
#pragma once

#include <vector>

#include "engine/ecs/world.h"
#include "level/control/dead_minion.h"

namespace rr {

class DeadMinionList {
public:
    void OnMinionDead(World& world, Entity unit);
    // Has the unit revive at the next count. False when it is not waiting.
    bool OnMinionFastRevive(Entity unit);
    void UpdateMinionDead(World& world, float deltaTime);
    // Takes away the ghosts and their markers, and revives nobody.
    void Clear(World& world);

private:
    std::vector<DeadMinionInfo> deadMinionInfos_;
};

}  // namespace rr
