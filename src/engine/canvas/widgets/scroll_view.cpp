/*
 * Moves content by its anchored position, within a range worked out afresh from the current
 * layout. A drag sets grab_ and moving_; letting go clears just grab_, which hands the content to
 * OnUpdate to glide or spring back until both axes rest. While nothing moves, Arrange holds the
 * content in range. The wheel and SetNormalizedPosition drop the velocity and go straight to a
 * place within the range.
 */
#include "engine/canvas/widgets/scroll_view.h"

#include "engine/core/time.h"
#include "engine/math/scalar.h"

namespace rr {
namespace {

// Rates are per second, of an exponential decay.
constexpr float kGlideFriction = 2.5f;
constexpr float kOvershootFriction = 30;
constexpr float kSpringRate = 12;
constexpr float kVelocitySmoothing = 20;
constexpr float kRestSpeed = 8;        // canvas units a second
constexpr float kRestDistance = 0.5f;  // canvas units
constexpr float kMaxOverpull = 0.35f;  // of the view's size
constexpr float kWheelStep = 120;      // canvas units a notch

// Follows the finger less and less.
float Overpull(float beyond, float viewSize) {
    // Starts at half the finger's pace and nears the limit without reaching it: in a view of 400
    // the limit is 140, and pulling 140 too far shows about 47.
    const float limit = kMaxOverpull * viewSize;
    return beyond == 0 ? 0 : beyond * limit / (2 * limit + std::abs(beyond));
}

}  // namespace

RR_REGISTER_PART(ScrollView);

ScrollView::Range ScrollView::RestRange(Axis axis) const {
    const Rect view = Transform().LocalRect();
    const Rect placed = content->RectInParent();
    // The anchored position at which the low edges of content and view coincide. Content of 1000
    // in a view of 400 may rest from 600 below this up to it.
    const float lowEdgesMeet = content->AnchoredPosition()[axis] + view.min[axis] - placed.min[axis];
    const float excess = placed.Size()[axis] - view.Size()[axis];
    if (excess > 0) return {lowEdgesMeet - excess, lowEdgesMeet};
    // The excess is zero or negative here. With a pivot of 1 the high edges meet, with 0 the low
    // ones.
    const float rest = lowEdgesMeet - excess * content->pivot[axis];
    return {rest, rest};
}

void ScrollView::MoveTo(Axis axis, float position) {
    Vec2 moved = content->AnchoredPosition();
    moved[axis] = position;
    content->SetAnchoredPosition(moved);
}

Vec2 ScrollView::NormalizedPosition() const {
    Vec2 position(0);
    for (const Axis axis : {kHorizontal, kVertical}) {
        if (!Scrolls(axis)) continue;
        const Range range = RestRange(axis);
        // High comes first because the content's low edge shows when its position is highest. An
        // axis that doesn't scroll reads 0.
        position[axis] = InverseLerp(range.high, range.low, content->AnchoredPosition()[axis]);
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    velocity_ = Vec2(0);
    for (const Axis axis : {kHorizontal, kVertical}) {
        if (!Scrolls(axis)) continue;
        const Range range = RestRange(axis);
        MoveTo(axis, Lerp(range.high, range.low, position[axis] > 0 ? std::min(position[axis], 1.0f) : 0));
    }
}

// Content that has shrunk, or a view that has grown, is put right at once.
void ScrollView::Arrange(Axis axis) {
    // A drag, glide or spring may be past an end on purpose, and clamping would cancel it.
    if (moving_ || !Scrolls(axis)) return;
    const Range range = RestRange(axis);
    MoveTo(axis, Clamp(content->AnchoredPosition()[axis], range.low, range.high));
}

std::optional<Vec2> ScrollView::ToLocal(Vec2 windowPoint) const {
    const std::optional<Placement> placement = PlacementOf(Object());
    return placement ? placement->FromWindow(windowPoint) : std::nullopt;
}

bool ScrollView::OnBeginDrag(const PointerEvent& event) {
    const Vec2 moved = glm::abs(event.position - event.pressPosition);
    const std::optional<Vec2> point = ToLocal(event.pressPosition);
    // The axis with the larger movement decides, so a sideways drag over a vertical list is
    // refused.
    if (!point || !Scrolls(moved.x > moved.y ? kHorizontal : kVertical)) return false;
    // Measured from the press and not from where the drag was noticed, so the pressed point stays
    // under the finger.
    grab_ = content->AnchoredPosition() - *point;
    velocity_ = Vec2(0);
    moving_ = true;
    return true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const std::optional<Vec2> point = ToLocal(event.position);
    if (!point || !grab_) return;
    const float seconds = Time::UnscaledDelta();
    for (const Axis axis : {kHorizontal, kVertical}) {
        if (!Scrolls(axis)) continue;
        const Range range = RestRange(axis);
        const float pulled = (*grab_ + *point)[axis];
        const float allowed = Clamp(pulled, range.low, range.high);
        const float position = allowed + Overpull(pulled - allowed, Transform().Size()[axis]);
        const float speed = (position - content->AnchoredPosition()[axis]) / seconds;
        // The weight depends on elapsed time, so smoothing is alike at any frame rate: after 0.05
        // seconds about 37% of the old velocity remains.
        velocity_[axis] = Lerp(speed, velocity_[axis], std::exp(-kVelocitySmoothing * seconds));
        MoveTo(axis, position);
    }
}

void ScrollView::OnWheel(float notches) {
    // The wheel moves the horizontal axis just when vertical is off.
    const Axis axis = vertical ? kVertical : kHorizontal;
    if (!Scrolls(axis) || grab_) return;
    const Range range = RestRange(axis);
    const float step = notches * (axis == kVertical ? -kWheelStep : kWheelStep);
    velocity_ = Vec2(0);
    MoveTo(axis, Clamp(content->AnchoredPosition()[axis] + step, range.low, range.high));
}

void ScrollView::OnUpdate() {
    if (!moving_ || grab_) return;
    // Cleared once for both axes, then set again by either that still moves.
    moving_ = false;
    for (const Axis axis : {kHorizontal, kVertical}) {
        if (Scrolls(axis)) Glide(axis, Time::UnscaledDelta());
    }
}

void ScrollView::Glide(Axis axis, float seconds) {
    const Range range = RestRange(axis);
    const float position = content->AnchoredPosition()[axis] + velocity_[axis] * seconds;
    const float allowed = Clamp(position, range.low, range.high);
    // Just the part past the end decays: after 0.1 seconds about 30% of it is left.
    const float beyond = (position - allowed) * std::exp(-kSpringRate * seconds);
    velocity_[axis] *= std::exp(-(beyond == 0 ? kGlideFriction : kOvershootFriction) * seconds);
    MoveTo(axis, allowed + beyond);
    // The remaining half unit or less is taken away by Arrange, which clamps again once moving_ is
    // false.
    moving_ |= std::abs(velocity_[axis]) > kRestSpeed || std::abs(beyond) > kRestDistance;
}

void ScrollView::OnDisable() {
    // Without a grab, OnDrag ignores any further movement.
    grab_.reset();
    moving_ = false;
}

}  // namespace rr
