/*
 * Turns the play and stop requests of an animated entity into curves on its bones. The clip that a
 * play request names is loaded once and cached, and each bone that the mask lets through gets a
 * position curve and a rotation curve on the request's layer. Stops are handled after plays. A
 * request buffer is cleared once a bone has taken its last request, and otherwise stays for the
 * next frame.
 */
#include <algorithm>

#include "presentation/animation/animation_global.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/animation_time_data.h"
#include "presentation/animation/skinned/skinned_systems.h"

namespace rr {
namespace {

using Curves = Buffer<SkinnedMeshAnimationCurve>;
using Bones = Buffer<BoneEntity>;

// Copies each curve once into shared storage, so that all bones playing the clip point at the same
// keys. One index serves both lists, which is why FindClip turns away a clip with too few
// rotCurves.
AnimationCurveCache InitAnimationCache(const SkinnedMeshAnimationClip& clip) {
    using enum KeyframePropertyType;
    AnimationCurveCache cache{.length = clip.length, .wrapType = clip.wrapType};
    for (size_t i = 0; i < clip.posAndSclCurves.size(); ++i) {
        cache.posAndSclCurves.push_back(
            std::make_shared<AnimationCurve>(AnimationCurve{clip.posAndSclCurves[i], PositionAndScale}));
        cache.rotCurves.push_back(std::make_shared<AnimationCurve>(AnimationCurve{clip.rotCurves[i], Rotation}));
    }
    return cache;
}

// Without a fade the new run replaces the old at once, and a pending successor is called off. With
// one, the old run plays on until CrossFade hands over, and a successor already waiting is
// overwritten.
void SetNextCurve(SkinnedMeshAnimationCurve& curve, const CurvePlayback& next, float fadeoutTime) {
    if (fadeoutTime == 0) {
        curve.Playback() = next;
        curve.nextCurve.fadeOutTime = SkinnedMeshAninationFadeout::kNonePending;
    } else {
        curve.nextCurve = {next, fadeoutTime};
        curve.layerFadeout = {next.startTime, next.duration, fadeoutTime};
    }
}

void AppendNewCurve(Curves& curves, const CurvePlayback& playback, int32_t layer, float fadeoutTime) {
    curves.push_back(
        {playback, layer, playback.curveRef->boneName, {playback.startTime, playback.duration, fadeoutTime}});
    // Rotation is the greater kind, so layers 1 and 2 end up as rotation 2, rotation 1, position
    // 2, position 1. The bone job walks this backwards and relies on each kind standing together
    // with its layers in order.
    std::ranges::stable_sort(curves.Items(), std::greater(), [](const SkinnedMeshAnimationCurve& curve) {
        return std::pair(curve.PropertyType(), curve.layer);
    });
}

// One request on its way to the bones.
struct ClipStart {
    const PlayAnimationRequest& request;
    const AnimationCurveCache& clip;
    float now;

    // False when no bone could take it.
    bool OnBones(World& world, const Bones& bones) const {
        const auto mask =
            request.maskPath.empty() ? nullptr : AnimationGlobal::Load<SkinnedMeshBoneMask>(request.maskPath.Str());
        bool updated = false;
        for (int32_t i = 0; i < std::ssize(bones); ++i) {
            // The `|=` still calls OnBone after an earlier bone has succeeded, where a
            // short-circuiting `||` would leave the rest out.
            if (!mask || std::ranges::count(mask->mask, i) > 0) updated |= OnBone(world, bones[i], i);
        }
        return updated;
    }

    bool OnBone(World& world, const BoneEntity& bone, size_t index) const {
        auto* controller = world.Find<SkinnedMeshAnimationController>(bone.entity);
        if (!controller) return false;
        *controller = {.enable = true, .currentLayer = std::max(controller->currentLayer, request.layer)};

        Curves* curves = world.Find<Curves>(bone.entity);
        if (!curves) return false;
        // In a clip with 20 curves, bone 20 is past the end. It still counts as taken, so the
        // request is cleared and the error does not return in every frame.
        if (const size_t count = clip.posAndSclCurves.size(); index >= count) {
            LogError("Out of bones for animation: {0}, {1} >= {2}", request.animationName, index, count);
        } else {
            StartCurve(clip.posAndSclCurves[index], bone, index, *curves);
            StartCurve(clip.rotCurves[index], bone, index, *curves);
        }
        return true;
    }

    void StartCurve(const std::shared_ptr<const AnimationCurve>& keys, const BoneEntity& bone, size_t index,
                    Curves& curves) const {
        // A bone holds at most one curve for each layer and kind, because a new one is appended
        // only when this search finds none.
        auto* playing = curves.FindIf([&](const SkinnedMeshAnimationCurve& curve) {
            return curve.layer == request.layer && curve.PropertyType() == keys->propertyType;
        });
        // Curves are matched by index alone: a differing name is logged, and the curve plays all
        // the same.
        if ((playing ? playing->boneName : bone.boneName) != keys->boneName) {
            LogError("Bone name are not same: {} @{}", index, request.animationName);
        }

        const CurvePlayback playback{request.animationName, now, clip.length, request.speed, clip.wrapType, keys};
        if (playing) {
            SetNextCurve(*playing, playback, request.fadeoutTime);
        } else {
            AppendNewCurve(curves, playback, request.layer, request.fadeoutTime);
        }
    }
};

// False when the entity has no animated bone.
bool StopOnBones(World& world, const Bones& bones, const StopAnimationRequest& request) {
    bool found = false;
    for (const BoneEntity& bone : bones) {
        Curves* curves = world.Find<Curves>(bone.entity);
        if (!curves || !world.Has<SkinnedMeshAnimationController>(bone.entity)) continue;
        // Set before any names are compared, so stopping a clip that is not playing uses up the
        // request too.
        found = true;
        curves->RemoveIf([&](const SkinnedMeshAnimationCurve& curve) {
            return curve.layer == request.layer && curve.animName == request.animationName;
        });
        for (SkinnedMeshAnimationCurve& curve : *curves) {
            // A curve that plays another clip may be fading into the stopped one. A fresh
            // nextCurve holds kNonePending, so the current run goes on alone.
            if (curve.layer == request.layer && curve.nextCurve.animName == request.animationName) curve.nextCurve = {};
        }
    }
    return found;
}

}  // namespace

const AnimationCurveCache* SkinnedMeshAnimationSystem::FindClip(const FixedText128& path) {
    if (const auto cached = animationCurveCache_.find(path); cached != animationCurveCache_.end())
        return &cached->second;

    const auto clip = AnimationGlobal::Load<SkinnedMeshAnimationClip>(path.Str());
    // A failure is not cached, so a waiting request tries again, and logs again, in the next
    // frame.
    if (!clip || clip->rotCurves.size() < clip->posAndSclCurves.size()) {
        LogError("Loading {} failed!", path);
        return nullptr;
    }
    // Elements of a std::map stay in place when others are added, so the pointer outlasts later
    // insertions.
    return &(animationCurveCache_[path] = InitAnimationCache(*clip));
}

void SkinnedMeshAnimationSystem::OnUpdate(Frame& frame) {
    const float now = AnimationTimeData::Instance().ElapsedTime();
    frame.Each<Buffer<PlayAnimationRequest>, const Bones>().Run(
        [&](Buffer<PlayAnimationRequest>& requests, const Bones& bones) {
            if (requests.empty() || requests.back().animationName.empty()) return;
            const AnimationCurveCache* clip = FindClip(requests.back().animationName);
            if (clip && ClipStart{requests.back(), *clip, now}.OnBones(frame.world, bones)) requests.clear();
        });
    // Coming after the plays, this ends a clip that is started and stopped on the same layer in
    // one frame.
    frame.Each<Buffer<StopAnimationRequest>, const Bones>().Run(
        [&](Buffer<StopAnimationRequest>& requests, const Bones& bones) {
            if (requests.empty() || requests.back().animationName.empty()) return;
            if (StopOnBones(frame.world, bones, requests.back())) requests.clear();
        });
}

}  // namespace rr
