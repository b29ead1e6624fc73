// What the back ends that play clips by name on numbered layers have in common.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ecs/world.h"

namespace rr {

constexpr int32_t kAnimationLayerCount = 4;
// A clip ends this many seconds early, so that its time never reaches the frame after its last.
constexpr float kClipEndMargin = 0.01f;

// False, with a warning, for a layer that no entity has.
bool CheckAnimationLayer(int32_t layer);

// Gives an entity both request buffers and, unless the name is empty, a request to play its default clip.
void AddAnimationRequests(World& world, Entity entity, std::string_view defaultAnimation, int32_t layer);

}  // namespace rr
