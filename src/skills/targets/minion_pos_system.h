#pragma once

#include <cstdint>

#include "engine/ecs/system.h"

namespace rr {

// Buffer element on a singleton: one of the scene's points on which a unit can stand.
struct MinionPosInfo {
    int32_t id = 0;
    Entity entity;          // the point
    Entity occupiedEntity;  // null while it is free
    int32_t spawnID = -1;   // its marker; -1 for none
};

// Lists the points every frame. It lasts as long as the world.
class MinionPosSystem : public System {
public:
    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
