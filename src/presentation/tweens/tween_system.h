// Moves, turns and fades the nodes of templates and scenes with no gameplay code.
#pragma once

#include "app/messages/system_groups.h"
#include "engine/math/vector.h"

namespace rr {

enum class TweenWrapType : int32_t { Clamp, PingPong, Loop };
RR_ENUM(TweenWrapType, Clamp, PingPong, Loop)

// The clock of all of an entity's tweens. Each of them advances it, so two kinds on one entity run twice as fast.
// It is 0 while the entity is disabled.
struct TweenPlayTime {
    float time = 0;  // seconds
    RR_FIELDS(time)
};

struct TweenTiming {
    float duration = 0;  // seconds
    float delayTime = 0;
    TweenWrapType wrapType = TweenWrapType::Clamp;
};

struct PositionTweenComponent : TweenTiming {
    Vec3 startPos{0};  // local
    Vec3 endPos{0};
    RR_FIELDS(duration, delayTime, wrapType, startPos, endPos)
};

struct RotationTweenComponent : TweenTiming {
    Vec3 startEuler{0};  // radians
    Vec3 endEuler{0};
    RR_FIELDS(duration, delayTime, wrapType, startEuler, endEuler)
};

// Writes the opacity of the entity's TweenBaseColor.
struct AlphaTweenComponent : TweenTiming {
    float startAlpha = 0;
    float endAlpha = 0;
    RR_FIELDS(duration, delayTime, wrapType, startAlpha, endAlpha)
};

// Takes the rotation of MainCameraTransform, even in a pause.
struct BillboardComponent {};

class TweenSystem : public System {
public:
    using Group = ScenePropSystemGroup;

    // How far a tween is from its start value (0) to its end value (1).
    static float GetLerpT(float time, float duration, float delayTime, TweenWrapType wrapType);

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
