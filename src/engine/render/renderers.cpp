/*
 * Registers the renderer components and the scene parts built on them, and finds an entity's
 * renderer.
 */
#include "engine/render/renderers.h"

#include "engine/ecs/serialization.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer_parts.h"
#include "engine/scene/part_type.h"

namespace rr {

RR_REGISTER_COMPONENTS(SpriteRenderer, MeshRenderer, LineRenderer, ParticleSystem);
RR_REGISTER_PART(SpritePart);
RR_REGISTER_PART(MeshPart);

// Kinds are tried in a fixed order: an entity with both a sprite and a mesh yields the sprite.
RendererBase* FindRenderer(World& world, Entity entity) {
    if (auto* sprite = world.Find<SpriteRenderer>(entity)) return sprite;
    if (auto* mesh = world.Find<MeshRenderer>(entity)) return mesh;
    if (auto* line = world.Find<LineRenderer>(entity)) return line;
    return world.Find<ParticleSystem>(entity);
}

}  // namespace rr
