// How a system asks for an entity template: it puts AssetLoadRequest on an entity, and the answer is AssetLoadResult
// on the same entity, in the same frame or a later one. A template that cannot be loaded is logged and never answered.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"

namespace rr {

// The loader removes it when it starts loading a new path. For a path that it has cached, the request stays and is
// answered again every frame until the requester removes it or destroys the entity.
struct AssetLoadRequest {
    FixedText128 path;  // without extension
    RR_FIELDS(path)
};

struct AssetLoadResult {
    Entity asset;  // the template's root
    RR_FIELDS(asset)
};

class World;

// Destroys an entity that has asked for a template. While that load is under way the entity only loses its components,
// and the loader destroys it instead of reporting it missing.
void DestroyRequester(World& world, Entity requester);

// Marks the root of a template.
struct AssetComponents {};

}  // namespace rr
