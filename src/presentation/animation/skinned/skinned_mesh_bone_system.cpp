/*
 * Evaluates the curves on each bone and writes the result to its local transform, with the bones
 * handled in parallel. The job drops Once runs that are over, cross-fades each remaining curve
 * into its successor, blends the layers of a kind from the lowest up, and writes the kind when its
 * last layer is in. It changes the curve list and the controller as it goes.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ecs/transform.h"
#include "engine/math/scalar.h"
#include "presentation/animation/animation_time_data.h"
#include "presentation/animation/skinned/skinned_systems.h"

namespace rr {
namespace {

using Curves = Buffer<SkinnedMeshAnimationCurve>;

// Seconds into the clip.
float GetSpan(const CurvePlayback& playback, float time) {
    // A clip of 1 second that started at 10 with speed 1 has played 2.5 at time 12.5: Clamp gives
    // 1 and Loop 0.5. A Once run keeps the 2.5, by which the job sees that it is over.
    const float played = (time - playback.startTime) * playback.speed;
    switch (playback.wrapType) {
        case AnimationWrapType::Clamp: return std::min(played, playback.duration);
        case AnimationWrapType::Loop: return std::fmod(played, playback.duration);
        default: return played;
    }
}

Vec4 ValueAt(const CurvePlayback& playback, float time) {
    return Interpolate(playback.curveRef->keyframes, GetSpan(playback, time));
}

// The curve's value, mixed with that of its successor. At the end of the mix the successor takes over.
Vec4 CrossFade(SkinnedMeshAnimationCurve& curve, float time) {
    Vec4 value = ValueAt(curve, time);
    SkinnedMeshAninationFadeout& next = curve.nextCurve;
    const float fade = next.fadeOutTime;
    // kNonePending is negative, so this is the case without a successor.
    if (!(fade >= 0)) return value;

    const float elapsed = time - next.startTime;
    // With a fade of 0.2, the successor counts for a quarter after 0.05 seconds.
    if (fade > 0) value = Lerp(value, ValueAt(next, time), elapsed / fade);
    if (fade == 0 || elapsed >= fade) {
        // Copies the playback part alone, so the curve keeps its layer and boneName.
        curve.Playback() = next;
        curve.layerFadeout = {next.startTime, next.duration, fade};
        next.fadeOutTime = SkinnedMeshAninationFadeout::kNonePending;
    }
    return value;
}

float LayerWeight(const SkinnedMeshLayerFadeout& fade, float time) {
    const float elapsed = time - fade.startTime;
    const float remaining = fade.duration - elapsed;
    // With a duration of 2 and a fade of 0.5, the weight is 0.5 at 0.25, 1 at 1, and 0.5 again at
    // 1.75. The way out is tested first and wins where the two fades overlap. fadeoutTime must not
    // be 0, which the job sees to.
    if (remaining <= fade.fadeoutTime) return Clamp01(remaining / fade.fadeoutTime);
    return elapsed <= fade.fadeoutTime ? Clamp01(elapsed / fade.fadeoutTime) : 1;
}

void TransformLocal(LocalTransform& transform, KeyframePropertyType type, Vec4 value) {
    if (type == KeyframePropertyType::Rotation) {
        // The curve keeps w last, but Quat takes it first.
        transform.rotation = Quat(value.w, value.x, value.y, value.z);
    } else {
        transform.position = value;
        transform.scale = value.w;
    }
}

void UpdateControllerLowerLayer(SkinnedMeshAnimationController& controller, int32_t removedLayer,
                                const Curves& curves) {
    if (controller.currentLayer != removedLayer) return;
    std::optional<int32_t> highest;
    for (const SkinnedMeshAnimationCurve& curve : curves) {
        if (curve.layer < removedLayer) highest = std::max(highest.value_or(curve.layer), curve.layer);
    }
    // With curves on layers 1 and 3, the end of 3 leaves 1. With nothing below, the old number
    // stays.
    controller.currentLayer = highest.value_or(removedLayer);
}

struct BoneAnimationJob {
    float time;

    // From the back of the list: positions from the lowest layer up, and then rotations.
    void operator()(LocalTransform& transform, Curves& curves, SkinnedMeshAnimationController& controller) const {
        if (!controller.enable) return;
        Vec4 blended{0};
        std::optional<KeyframePropertyType> previousType;
        // Going backwards, a removal shifts only curves that have been visited already.
        for (size_t i = curves.size(); i-- > 0;) {
            SkinnedMeshAnimationCurve& curve = curves[i];
            if (curve.wrapType == AnimationWrapType::Once && GetSpan(curve, time) >= curve.duration) {
                const int32_t layer = curve.layer;
                curves.RemoveAt(i);
                UpdateControllerLowerLayer(controller, layer, curves);
                continue;
            }

            // This must come before the weight is worked out, since a handover rewrites
            // layerFadeout.
            const Vec4 value = CrossFade(curve, time);
            const KeyframePropertyType type = curve.PropertyType();
            // The lowest curve of a kind has nothing beneath it and sets the value whole. Above
            // it, a weight of 0.25 takes 4 over 0 to 1.
            const bool fadesOverLower = type == previousType && curve.layerFadeout.fadeoutTime != 0;
            blended = fadesOverLower ? Lerp(blended, value, LayerWeight(curve.layerFadeout, time)) : value;
            if (i == 0 || curves[i - 1].PropertyType() != type) TransformLocal(transform, type, blended);
            previousType = type;
        }
    }
};

}  // namespace

void SkinnedMeshBoneSystem::OnUpdate(Frame& frame) {
    frame.Each<LocalTransform, Curves, SkinnedMeshAnimationController>().With<BoneTag>().Parallel(
        BoneAnimationJob{AnimationTimeData::Instance().ElapsedTime()});
}

}  // namespace rr
