// What a finger over the train points at.
#pragma once

#include <optional>

#include "engine/ecs/world.h"
#include "engine/render/camera.h"

namespace rr {

// The first carriage whose cell the ray passes through, or null.
Entity CarriageUnder(World& world, const Ray& ray);

// The place in the train at which `dragged` belongs when it is held over a point of the ground: 0 in front of the head,
// or between the two carriages that the point lies between. Nothing away from the train.
std::optional<int32_t> TrainPlaceAt(World& world, Vec2 point, Entity dragged);

}  // namespace rr
