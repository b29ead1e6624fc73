#pragma once

#include "engine/ecs/world.h"

namespace rr {

// Tells the level and the crowd avoidance that the level's scene is in the world. False when there is no level to
// record it.
bool AnnounceLevelScene(World& world, Entity sceneRoot);

}  // namespace rr
