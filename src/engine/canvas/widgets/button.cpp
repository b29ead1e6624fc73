/*
 * Pointer events set held_, OnUpdate eases depth_ towards it, and Restyle turns depth_ into tint
 * and scale when drawing.
 */
#include "engine/canvas/widgets/button.h"

#include "engine/core/time.h"
#include "engine/math/scalar.h"

namespace rr {
namespace {

constexpr float kSinkSeconds = 0.03f;
constexpr float kRiseSeconds = 0.1f;

}  // namespace

RR_REGISTER_PART(Button);

void Button::OnUpdate() {
    // Losing `interactable` during a press lets the button rise with the finger still down.
    const bool down = held_ && interactable;
    // A frame of 0.01 seconds sinks it by a third but raises it by only a tenth.
    depth_ = MoveTowards(depth_, down ? 1 : 0, Time::UnscaledDelta() / (down ? kSinkSeconds : kRiseSeconds));
}

void Button::OnDisable() {
    held_ = false;
    depth_ = 0;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable) onClick.Emit();
}

void Button::Restyle(Placement& placement) const {
    if (placement.purpose != Placement::Purpose::Drawing) return;
    placement.tint *= interactable ? Lerp(Color(1), pressedTint, depth_) : disabledTint;
    if (depth_ > 0) placement.ScaleAboutCenter(Lerp(1.0f, pressedScale, depth_));
}

}  // namespace rr
