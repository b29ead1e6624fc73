/*
 * Moves tween clocks on once a frame, turns each clock into a progress from 0 to 1 and writes the
 * blended value into the entity's LocalTransform or TweenBaseColor. GetLerpT holds the timing
 * rules, and the Apply overloads decide what is written. While the level is paused the clocks
 * stand still, but billboards still turn and disabled entities are still rewound.
 */
#include "presentation/tweens/tween_system.h"

#include <cmath>

#include "characters/character_rosters.h"
#include "engine/ecs/transform.h"
#include "engine/math/rotation.h"
#include "level/level_global_data.h"
#include "presentation/tweens/tween_base_color.h"

namespace rr {
namespace {

void Apply(const PositionTweenComponent& tween, float k, LocalTransform& pose) {
    pose.position = Lerp(tween.startPos, tween.endPos, k);
}

void Apply(const RotationTweenComponent& tween, float k, LocalTransform& pose) {
    // Blends the angles axis by axis before building the quaternion, so a tween from 0 to 2π
    // passes through 180 degrees at k = 0.5.
    pose.rotation = Euler(Lerp(tween.startEuler, tween.endEuler, k) * kRadToDeg);
}

void Apply(const AlphaTweenComponent& tween, float k, TweenBaseColor& tint) {
    tint.color.w = Lerp(tween.startAlpha, tween.endAlpha, k);
}

template <class Tween, class Target>
void Advance(Frame& frame) {
    frame.Each<TweenPlayTime, const Tween, Target>().Parallel(
        [&](TweenPlayTime& clock, const Tween& tween, Target& target) {
            clock.time += frame.deltaTime;
            Apply(tween, TweenSystem::GetLerpT(clock.time, tween.duration, tween.delayTime, tween.wrapType), target);
        });
}

void TurnBillboards(Frame& frame) {
    const auto* camera = frame.world.Singleton<MainCameraTransform>();
    const Quat cameraRot = camera ? camera->mainCameraRot : kNoRotation;
    frame.Each<LocalTransform>().With<BillboardComponent>().Parallel(
        [&](LocalTransform& pose) { pose.rotation = cameraRot; });
}

void RewindDisabled(Frame& frame) {
    frame.Each<TweenPlayTime>().IncludingDisabled().Parallel([&](Entity entity, TweenPlayTime& clock) {
        // An entity that is enabled again therefore starts with its delay.
        if (!frame.world.IsEnabled(entity)) clock.time = 0;
    });
}

}  // namespace

float TweenSystem::GetLerpT(float time, float duration, float delayTime, TweenWrapType wrapType) {
    const float t = time - delayTime;
    // Holds the start value through the delay, and keeps a zero duration out of the divisions
    // below.
    if (duration <= 0 || t < 0) return 0;

    const float inLap = std::fmod(t, duration) / duration;
    switch (wrapType) {
        // Uses t itself, since inLap drops back to 0 at each full duration.
        case TweenWrapType::Clamp: return Clamp01(t / duration);
        // With a duration of 2, t = 3 gives an inLap of 0.5 on the way back, so 1 - 0.5. At t = 2
        // inLap is 0, and >= turns that into 1, the end value.
        case TweenWrapType::PingPong: return std::fmod(t, 2 * duration) >= duration ? 1 - inLap : inLap;
        case TweenWrapType::Loop: return inLap;
    }
    return 0;
}

void TweenSystem::OnUpdate(Frame& frame) {
    if (!LevelGlobalData::Instance().levelPause) {
        Advance<PositionTweenComponent, LocalTransform>(frame);
        Advance<RotationTweenComponent, LocalTransform>(frame);
        Advance<AlphaTweenComponent, TweenBaseColor>(frame);
    }
    TurnBillboards(frame);
    RewindDisabled(frame);
}

}  // namespace rr
