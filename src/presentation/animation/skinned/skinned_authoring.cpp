// What a designer writes on a node whose descendants are bones.
#include <algorithm>

#include "assets/authoring/baker.h"
#include "engine/ecs/query.h"
#include "presentation/animation/animation_layers.h"
#include "presentation/animation/skinned/bones.h"
#include "presentation/materials/object_render_graphics.h"

namespace rr {

// On an animated entity until the baking step has marked its bones.
struct BoneBakedTag {};

namespace {

constexpr int32_t kLowestDefaultLayer = 1;

// A bone's place in this list is its number everywhere else: BoneIndex, the bind poses and a
// clip's curves all go by it, so the order of `bones` must be kept. The tag queues the entity for
// the baking step. Without a rootBone the entity is its own root.
void BakeBoneList(Baker& baker, const std::vector<Entity>& bones, Entity rootBone) {
    baker.Add<BoneBakedTag>();
    baker.Add(RootEntity{rootBone ? rootBone : baker.Self()});
    Buffer<BoneEntity>& list = baker.AddBuffer<BoneEntity>();
    for (const Entity bone : bones) list.push_back({bone, baker.NodeOf(bone)->name});
}

bool IsIdentity(const Mat4& matrix) {
    constexpr float kTolerance = 0.001f;
    // The test sums the lengths of the four columns of the difference. A bone that is off by 0.002
    // along one axis alone fails, and one that is off by 0.0005 passes.
    const Mat4 error = matrix - Mat4{1};
    return glm::length(error[0]) + glm::length(error[1]) + glm::length(error[2]) + glm::length(error[3]) < kTolerance;
}

// A count that differs ends the checks before the loop, which reads one bind pose for each bone.
void CheckBindPoses(Baker& baker, const std::vector<Entity>& bones, const SkinnedMesh& mesh) {
    if (mesh.bindPoses.size() != bones.size()) {
        return baker.Error(fmt::format("the mesh has {} bind poses for {} bones", mesh.bindPoses.size(), bones.size()));
    }
    const std::vector<const AuthoredNode*> below = baker.Node().Hierarchy();
    // A bind pose leads from the mesh to the bone, localToWorld on to the world, and this matrix
    // back to the mesh, so a bone in its bind pose gives the identity. One that stands 1 above the
    // mesh has a bind pose that moves down by 1, and the two cancel.
    const Mat4 worldToMesh = glm::inverse(baker.Node().localToWorld);
    for (size_t i = 0; i < bones.size(); ++i) {
        const AuthoredNode* bone = baker.NodeOf(bones[i]);
        // PoseBelow climbs from the bone until it meets the skin. From a bone outside this
        // hierarchy it would climb to the topmost ancestor, and the pose would not be relative to
        // the skin.
        if (std::ranges::count(below, bone) == 0) {
            baker.Error(fmt::format("the bone \"{}\" must be below this node", bone->name));
        } else if (!IsIdentity(worldToMesh * bone->localToWorld * mesh.bindPoses[i])) {
            baker.Error(fmt::format("the bone \"{}\" does not stand in its bind pose", bone->name));
        }
    }
}

// Takes the entities that BakeBoneList has tagged, disabled ones too, and gives each bone what the
// runtime systems look for: requests pass over a bone without a controller or curve buffer, and
// the bone system asks for BoneTag as well.
void ComputeSkinMatricesBakingSystem(Baker& root) {
    World& world = root.Entities();
    world.Each<const RootEntity, const Buffer<BoneEntity>>().With<BoneBakedTag>().IncludingDisabled().Run(
        [&](Entity animated, const RootEntity& rootBone, const Buffer<BoneEntity>& bones) {
            root.Add<RootTag>(rootBone.value);
            for (int32_t i = 0; i < std::ssize(bones); ++i) {
                const Entity bone = bones[i].entity;
                root.Add(bone, BoneIndex{i});
                root.Add<BoneTag>(bone);
                root.Add<SkinnedMeshAnimationController>(bone);
                root.AddBuffer<SkinnedMeshAnimationCurve>(bone);
            }
            world.Remove<BoneBakedTag>(animated);
            // The order counts when the entity is its own root: it is named twice, and the second
            // name stays.
            world.SetName(rootBone.value, "RootBone");
            world.SetName(animated, "SkinnedMesh");
        });
}

}  // namespace

// Draws a skinned mesh, each submesh in a material slot of its own.
struct SkinnedMeshRenderer {
    AssetRef<SkinnedMesh> sharedMesh;
    std::vector<Entity> bones;  // by default, the nodes below that have the names of the mesh's bones
    Entity rootBone;
    RR_FIELDS(sharedMesh, bones, rootBone)

    void Bake(Baker& baker) const {
        if (!sharedMesh) return baker.Error("it has no sharedMesh");
        baker.Add(MeshSkin{sharedMesh});
        baker.Add<MeshRenderer>().materials.resize(sharedMesh->rest.submeshes.size());
        baker.Add(ObjectRenderGraphics{RendererType::SkinnedMeshRenderer});
    }

    // Follows the order of the mesh's boneNames, not that of the hierarchy, so that bone i goes
    // with bind pose i. Where nodes share a name, the first in the hierarchy is taken. sharedMesh
    // must be set.
    std::vector<Entity> Bones(Baker& baker) const {
        if (!bones.empty()) return bones;
        const std::vector<const AuthoredNode*> below = baker.Node().Hierarchy();
        std::vector<Entity> named;
        for (const std::string& name : sharedMesh->boneNames) {
            const auto node = std::ranges::find(below, name, &AuthoredNode::name);
            if (node == below.end()) throw DataError(fmt::format("there is no node for the bone \"{}\"", name));
            named.push_back((*node)->entity);
        }
        return named;
    }
};

// Bones to animate in place of the renderer's own.
struct SkinBonesCollection {
    std::vector<Entity> bones;
    RR_FIELDS(bones)
};

// Beside a SkinnedMeshRenderer.
struct SkinnedMeshAnimationAuthoring {
    std::string defaultAnimation;  // a clip's path
    int32_t defaultAnimationLayer = kLowestDefaultLayer;
    std::optional<SkinBonesCollection> skinBonesCollection;
    RR_FIELDS(defaultAnimation, defaultAnimationLayer, skinBonesCollection)

    void Bake(Baker& baker) const {
        const auto* renderer = baker.Node().Get<SkinnedMeshRenderer>();
        if (!renderer || !renderer->sharedMesh) return;
        // A collection that is present but empty still replaces the renderer's bones, and then
        // nothing more is baked here.
        const std::vector<Entity> bones = skinBonesCollection ? skinBonesCollection->bones : renderer->Bones(baker);
        if (bones.empty()) return;
        CheckBindPoses(baker, bones, *renderer->sharedMesh);
        baker.LoadAsset<SkinnedMeshAnimationClip>(defaultAnimation);

        // Below layer 1 the default clip is still loaded, but its path is left out of the request.
        const bool plays = defaultAnimationLayer >= kLowestDefaultLayer;
        AddAnimationRequests(baker.Entities(), baker.Self(), plays ? defaultAnimation : "", defaultAnimationLayer);
        BakeBoneList(baker, bones, renderer->rootBone);
        Buffer<BindPose>& bindPoses = baker.AddBuffer<BindPose>();
        for (const Mat4& pose : renderer->sharedMesh->bindPoses) bindPoses.push_back({pose});
    }
};

// Plays the same clips on nodes that bend no mesh, and only carry whatever is on them.
struct MeshAnimationAuthoring {
    std::string defaultAnimation;
    std::vector<Entity> bones;
    Entity rootBone;
    RR_FIELDS(defaultAnimation, bones, rootBone)

    void Bake(Baker& baker) const {
        if (bones.empty()) return;
        baker.LoadAsset<SkinnedMeshAnimationClip>(defaultAnimation);
        AddAnimationRequests(baker.Entities(), baker.Self(), defaultAnimation, kLowestDefaultLayer);
        // This adds no bind poses and no MeshSkin, so the bones move without any mesh being
        // deformed.
        BakeBoneList(baker, bones, rootBone);
    }
};

RR_REGISTER_AUTHORING(SkinnedMeshRenderer, SkinnedMeshAnimationAuthoring, MeshAnimationAuthoring);
RR_REGISTER_COMPONENTS(Buffer<BoneMatrix>);
RR_REGISTER_BAKING_STEP("bones", ComputeSkinMatricesBakingSystem);

}  // namespace rr
