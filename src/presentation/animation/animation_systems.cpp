/*
 * Creates the loader, the clock and then the frame, skeletal and skinned playback systems. This is
 * the order of creation; a system that declares a group, Before or After, such as
 * FrameAnimationRewindSystem, has its place in the update set by that.
 */
#include "presentation/animation/animation_systems.h"

#include "assets/asset_adapter.h"
#include "engine/render/rigs/skeleton_player.h"
#include "presentation/animation/animation_global.h"
#include "presentation/animation/animation_time_system.h"
#include "presentation/animation/frame_animation_system.h"
#include "presentation/animation/skeletal/skeletal_systems.h"
#include "presentation/animation/skinned/skinned_systems.h"

namespace rr {
namespace {

class AnimationLoaderSystem : public System {
public:
    using Group = void;

    void OnCreate(World&) override { AnimationGlobal::loadFunction = AssetAdapter::Load<Asset>; }
    void OnDestroy(World&) override { AnimationGlobal::loadFunction = nullptr; }
};

}  // namespace

void CreateAnimationSystems(World& world) {
    Schedule& systems = world.Systems();
    // Created ahead of the back ends because AnimationGlobal::Load logs an error and answers null
    // until the loader is set.
    systems.Create<AnimationLoaderSystem>();
    systems.Create<AnimationTimeSystem>();
    systems.Create<FrameAnimationRewindSystem>();
    systems.Create<FrameAnimationSystem>();
    systems.Create<SkeletalAnimationSystem>();
    systems.Create<SkeletalRenderSystem>();
    systems.Create<SkeletonPlayerSystem>();
    systems.Create<SkinnedMeshAnimationSystem>();
    systems.Create<SkinnedMeshBoneSystem>();
    systems.Create<BoneDeformationSystem>();
}

}  // namespace rr
