// Parts that move, turn, scale or tint their scene object over time. They run in game time, through a level's pause.
#pragma once

#include "engine/core/signal.h"
#include "engine/math/curve.h"
#include "engine/scene/part.h"

namespace rr {

enum class TweenStyle { Once, Loop, PingPong };
RR_ENUM(TweenStyle, Once, Loop, PingPong)

enum class LerpMethod { Linear, Curve };
RR_ENUM(LerpMethod, Linear, Curve)

enum class TweenTransformType { World, Local, Anchor };
RR_ENUM(TweenTransformType, World, Local, Anchor)

enum class UIAlphaController { Graphic, CanvasGroup };
RR_ENUM(UIAlphaController, Graphic, CanvasGroup)

// Starts whenever it is enabled, with one step at once.
class TweenBase : public Part {
public:
    TweenStyle style = TweenStyle::Once;
    LerpMethod lerpMethod = LerpMethod::Curve;
    Curve curve = Curve::Linear({{0, 0}, {1, 1}});
    float duration = 1;    // seconds; at 0 or less it does nothing
    float stateDelay = 0;  // seconds, at every start
    RR_FIELDS(style, lerpMethod, curve, duration, stateDelay)

    // In every frame in which a Once tween is at its end, until it is disabled or restarted.
    Signal<> onFinished;

    void PlayForward() { Play(0, 1); }
    void PlayReverse() { Play(duration, -1); }

protected:
    // `k` is in [0, 1].
    virtual void UpdateTween(float k) = 0;

private:
    void OnEnable() override;
    void OnDisable() override { Rewind(); }
    void OnUpdate() override;
    void Play(float time, float sign);
    void Rewind();
    void UpdateTime();

    float delay_ = 0;
    float time_ = 0;
    float sign_ = 1;
};

class TweenPosition final : public TweenBase {
public:
    TweenTransformType transferType = TweenTransformType::World;
    Vec3 from{0}, to{0};
    RR_FIELDS(transferType, from, to)

private:
    void UpdateTween(float k) override;
};

class TweenRotation final : public TweenBase {
public:
    TweenTransformType transferType = TweenTransformType::World;  // Anchor turns nothing
    Vec3 from{0}, to{0};                                          // Euler angles in degrees
    RR_FIELDS(transferType, from, to)

private:
    void UpdateTween(float k) override;
};

class TweenScale final : public TweenBase {
public:
    Vec3 from{0}, to{0};
    RR_FIELDS(from, to)

private:
    void UpdateTween(float k) override;
};

class TweenSpriteRendererColor final : public TweenBase {
public:
    Color from{0, 0, 0, 1}, to{0, 0, 0, 1};
    RR_FIELDS(from, to)

private:
    void UpdateTween(float k) override;
};

class TweenUIAlpha final : public TweenBase {
public:
    UIAlphaController alphaController = UIAlphaController::Graphic;
    float from = 1, to = 1;
    RR_FIELDS(alphaController, from, to)

private:
    void UpdateTween(float k) override;
};

class TweenUIColor final : public TweenBase {
public:
    Color from{0, 0, 0, 1}, to{0, 0, 0, 1};
    RR_FIELDS(from, to)

private:
    void UpdateTween(float k) override;
};

}  // namespace rr
