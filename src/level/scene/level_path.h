// A path through the level scene for state machines to walk.
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/math/vector.h"

namespace rr {

struct LevelPathID {
    int32_t id = 0;
    RR_FIELDS(id)
};

// Buffer element, in walking order.
struct LevelPathPoint {
    Vec3 position{0};  // in the world
    float radius = 0;  // a walker has arrived when its squared distance is within this
    RR_FIELDS(position, radius)
};

}  // namespace rr
