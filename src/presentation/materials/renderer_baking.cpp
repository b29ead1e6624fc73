// Tags every renderer of a template or a scene with its kind.
#include <algorithm>

#include "assets/authoring/baker.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "engine/render/rigs/skeleton_player.h"
#include "presentation/materials/object_render_graphics.h"

namespace rr {

// Leaves the node's MeshRenderer untagged, and lets it start without a mesh.
struct DontBakeMeshRenderer {};

namespace {

bool BringsItsOwnShape(const AssetRef<Material>& material) {
    using enum Shader;
    return material &&
           (material->shader == WarningCircle || material->shader == WarningFan || material->shader == WarningRect);
}

// A skeleton's player makes the mesh of its renderer as it plays. A renderer with nothing to draw is reported and left
// untagged, and the rest of the node is baked.
void BakeMesh(const AuthoredNode& node, const MeshRenderer& renderer, bool isSkeleton, Baker& baker) {
    if (node.Get<DontBakeMeshRenderer>()) return;
    if (!renderer.mesh && !isSkeleton && std::ranges::none_of(renderer.materials, BringsItsOwnShape)) {
        return LogError("MeshBaker is missing a MeshFilter");
    }
    baker.Add(node.entity, ObjectRenderGraphics{RendererType::MeshRenderer});
}

void BakeRenderers(Baker& root) {
    const World& world = root.Entities();
    for (const AuthoredNode* node : root.Node().Hierarchy()) {
        const Entity entity = node->entity;
        // A skinned mesh has been tagged by its own baker.
        if (world.Has<ObjectRenderGraphics>(entity)) continue;

        if (world.Has<SpriteRenderer>(entity)) {
            root.Add(entity, ObjectRenderGraphics{RendererType::SpriteRenderer});
        } else if (world.Has<ParticleSystem>(entity)) {
            root.Add(entity, ObjectRenderGraphics{RendererType::ParticleSystemRenderer});
        } else if (const auto* mesh = world.Find<MeshRenderer>(entity)) {
            BakeMesh(*node, *mesh, world.Has<SkeletonPlayer>(entity), root);
        }
    }
}

}  // namespace

RR_REGISTER_AUTHORING(DontBakeMeshRenderer);
RR_REGISTER_BAKING_STEP("renderers", BakeRenderers);

}  // namespace rr
