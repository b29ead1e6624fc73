#pragma once

#include <cstdint>

#include "engine/core/fields.h"

namespace rr {

enum class RendererType : int32_t { MeshRenderer = 1, ParticleSystemRenderer, SpriteRenderer, SkinnedMeshRenderer };
RR_ENUM(RendererType, MeshRenderer, ParticleSystemRenderer, SpriteRenderer, SkinnedMeshRenderer)

// Says which of an entity's components draws it. Templates and scenes get it when they are built; material properties
// reach only the entities that have it.
struct ObjectRenderGraphics {
    RendererType rendererType = RendererType::SpriteRenderer;
    RR_FIELDS(rendererType)
};

}  // namespace rr
