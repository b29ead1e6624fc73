#pragma once

#include <string_view>

#include "engine/core/asset.h"
#include "engine/ecs/world.h"

namespace rr {

// Bakes a template written as in content/templates/, loads it into the world as the game would, and returns its root,
// which is a live entity and no template. Throws DataError for bad JSON and for what a baker reports. Without `assets`,
// references to assets stay empty.
Entity LoadAuthored(World& world, std::string_view json, const AssetResolver& assets = {});

// The entity of a template's node, from the root's linked group. Null when there is none.
Entity LinkedNamed(const World& world, Entity root, std::string_view name);

}  // namespace rr
