// The skinned back end, in the order in which it runs: requests become curves, curves move bones, bones bend meshes.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/ecs/system.h"
#include "presentation/animation/skinned/bones.h"

namespace rr {

// A clip, ready to be played.
struct AnimationCurveCache {
    float length = 0;
    AnimationWrapType wrapType = AnimationWrapType::Clamp;
    // Equally long, by bone index.
    std::vector<std::shared_ptr<const AnimationCurve>> posAndSclCurves;
    std::vector<std::shared_ptr<const AnimationCurve>> rotCurves;
};

// Of each entity's play and stop requests it takes only the last. One that cannot be played waits for the next frame.
class SkinnedMeshAnimationSystem : public System {
public:
    using Group = PresentationSystemGroup;
    using After = Systems<class AnimationTimeSystem>;

    void OnUpdate(Frame& frame) override;

private:
    // Null, with an error, when it cannot be loaded.
    const AnimationCurveCache* FindClip(const FixedText128& path);

    std::map<FixedText128, AnimationCurveCache> animationCurveCache_;
};

// Blends each bone's curves into its LocalTransform. The rotations that it writes are not normalised.
class SkinnedMeshBoneSystem : public System {
public:
    using Group = PresentationSystemGroup;
    using After = Systems<SkinnedMeshAnimationSystem>;

    void OnUpdate(Frame& frame) override;
};

// Bends each skin to its bones' local transforms, so that it shows this frame's pose.
class BoneDeformationSystem : public System {
public:
    using Group = PresentationSystemGroup;
    using After = Systems<SkinnedMeshBoneSystem>;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
