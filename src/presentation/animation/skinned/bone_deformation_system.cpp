/*
 * Bends each skin's mesh to the local transforms of its bones, several skins at a time. For each
 * bone the job multiplies the locals up to the skin, puts the bind pose to the right of them, and
 * hands the whole list to the mesh, which writes the renderer's positions.
 */
#include <utility>

#include "engine/ecs/transform.h"
#include "engine/math/matrix.h"
#include "presentation/animation/skinned/skinned_systems.h"

namespace rr {
namespace {

// From the bone's space to that of the skin above it. The world matrices will not do: they are a frame old.
Mat4 PoseBelow(const World& world, Entity skin, Entity bone) {
    Mat4 pose{1};
    for (Entity link = bone; link && link != skin; link = world.ValueOr<Parent>(link).value) {
        const auto local = world.ValueOr<LocalTransform>(link);
        const Vec3 scale = world.ValueOr<NonUniformScale>(link).value * local.scale;
        // Each parent goes to the left, so a vertex meets the bone's own transform first. Blended
        // rotations can arrive with a length other than 1, hence the normalising.
        pose = Trs(local.position, glm::normalize(local.rotation), scale) * pose;
    }
    return pose;
}

struct SkinningJob {
    const World& world;

    void operator()(Entity entity, MeshSkin& skin, MeshRenderer& renderer) const {
        const SkinnedMesh* mesh = skin.sharedMesh.get();
        if (!mesh) return;
        if (std::exchange(skin.meshOwner, entity) != entity) mesh->sheet.Dress(renderer, mesh->rest);

        const auto* bones = world.FindBuffer<BoneEntity>(entity);
        const auto* bindPoses = world.FindBuffer<BindPose>(entity);
        if (!bones || !bindPoses) return;

        // One list for each worker thread keeps parallel skins apart and reuses its memory, so it
        // must be cleared for each skin.
        thread_local std::vector<Mat4> boneMatrices;
        boneMatrices.clear();
        for (size_t i = 0; i < bones->size(); ++i) {
            boneMatrices.push_back(PoseBelow(world, entity, (*bones)[i].entity) * (*bindPoses)[i].value);
        }
        mesh->Deform(boneMatrices, renderer.mesh->positions);
    }
};

}  // namespace

void BoneDeformationSystem::OnUpdate(Frame& frame) {
    constexpr size_t kSkinsPerBatch = 4;
    frame.Each<MeshSkin, MeshRenderer>().InBatchesOf(kSkinsPerBatch).Parallel(SkinningJob{frame.world});
}

}  // namespace rr
