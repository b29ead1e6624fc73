/*
 * Runs one timer per part and hands its progress to the derived class's UpdateTween, which blends
 * from and to and writes the result to the scene object. Enabling or playing a part resets the
 * timer and takes a step at once; after that, OnUpdate first counts down the delay and then calls
 * UpdateTime in each frame. Every value is worked out afresh from the two ends, so no rounding
 * error builds up.
 */
#include "presentation/tweens/widget_tweens.h"

#include "engine/canvas/widgets/graphic.h"
#include "engine/canvas/widgets/groups.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/render/renderer_parts.h"

namespace rr {

RR_REGISTER_PART(TweenBase);
RR_REGISTER_PART(TweenPosition);
RR_REGISTER_PART(TweenRotation);
RR_REGISTER_PART(TweenScale);
RR_REGISTER_PART(TweenSpriteRendererColor);
RR_REGISTER_PART(TweenUIAlpha);
RR_REGISTER_PART(TweenUIColor);

void TweenBase::Rewind() {
    delay_ = stateDelay;
    time_ = 0;
}

void TweenBase::OnEnable() {
    Rewind();
    UpdateTime();
}

void TweenBase::Play(float time, float sign) {
    delay_ = stateDelay;
    time_ = time;
    sign_ = sign;
    SetEnabled(true);
    UpdateTime();
}

void TweenBase::OnUpdate() {
    // Time left over from the delay is not carried into the tween: with a delay of 0.1 and frames
    // of 0.06 seconds, two frames only count down and the third moves it.
    if (duration > 0 && delay_ > 0) {
        delay_ -= Time::Delta();
    } else {
        UpdateTime();
    }
}

void TweenBase::UpdateTime() {
    if (duration <= 0) return;
    time_ += Time::Delta() * sign_;
    if (time_ > duration) {
        switch (style) {
            // Only the direction changes, and the overshoot stays in time_: with a duration of 1,
            // a linear step from 0.9 to 1.1 shows as 1, and an equal step back returns to 0.9.
            case TweenStyle::PingPong: sign_ = -1; break;
            case TweenStyle::Loop: time_ = 0; break;
            case TweenStyle::Once:
                time_ = duration;
                onFinished.Emit();
                break;
        }
    }
    if (time_ < 0 && style == TweenStyle::PingPong) sign_ = 1;

    const float progress = time_ / duration;
    // The curve receives the unclamped progress and its result is clamped, so a curve that swings
    // above 1 is cut off there.
    UpdateTween(Clamp01(lerpMethod == LerpMethod::Linear ? progress : curve.Evaluate(progress)));
}

void TweenPosition::UpdateTween(float k) {
    const Vec3 position = from + k * (to - from);
    switch (transferType) {
        case TweenTransformType::World: Object().SetWorldPosition(position); break;
        case TweenTransformType::Local: Object().SetLocalPosition(position); break;
        case TweenTransformType::Anchor:
            // Drops z, and leaves an object without a RectTransform where it is.
            if (RectTransform* rect = RectOf(Object())) rect->SetAnchoredPosition(Vec2(position));
            break;
    }
}

void TweenRotation::UpdateTween(float k) {
    // Blends each axis as a number, so 0 to 360 is a full turn.
    const Quat rotation = Euler(from + k * (to - from));
    if (transferType == TweenTransformType::World) Object().SetWorldRotation(rotation);
    if (transferType == TweenTransformType::Local) Object().SetLocalRotation(rotation);
}

void TweenScale::UpdateTween(float k) { Object().SetLocalScale(from + k * (to - from)); }

void TweenSpriteRendererColor::UpdateTween(float k) {
    if (auto* spriteRenderer = Object().Get<SpritePart>()) spriteRenderer->color = from + k * (to - from);
}

void TweenUIAlpha::UpdateTween(float k) {
    const float alpha = Lerp(from, to, k);
    if (alphaController == UIAlphaController::Graphic) {
        // Touches only the opacity, so the graphic keeps its tint.
        if (auto* graphic = Object().Get<Graphic>()) graphic->color.w = alpha;
    } else if (auto* canvasGroup = Object().Get<CanvasGroup>()) {
        canvasGroup->alpha = alpha;
    }
}

void TweenUIColor::UpdateTween(float k) {
    if (auto* graphic = Object().Get<Graphic>()) graphic->color = from + k * (to - from);
}

}  // namespace rr
