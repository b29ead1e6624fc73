// The components of a point in the level scene on which a unit can stand.
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/ecs/entity.h"

namespace rr {

struct MinionPositionID {
    int32_t id = 0;
    RR_FIELDS(id)
};

struct MinionPositionSize {
    float size = 0;  // the side of its square
    RR_FIELDS(size)
};

// Only a unit's death and revival write it.
struct MinionPositionOccupied {
    Entity occupiedEntity;
    RR_FIELDS(occupiedEntity)
};

struct MinionPositionTips {
    Entity tips;
    RR_FIELDS(tips)
};

struct MinionPositionSpawnID {
    int32_t spawnID = -1;  // its marker; -1 for none
    RR_FIELDS(spawnID)
};

}  // namespace rr
