/*
 * Turns the value into horizontal anchors, and a pointer position back into a value. A press goes
 * through OnDrag too, so it sets the value at once.
 */
#include "engine/canvas/widgets/slider.h"

#include "engine/math/scalar.h"

namespace rr {

RR_REGISTER_PART(Slider);

void Slider::Arrange(Axis axis) {
    if (axis != kHorizontal) return;
    const float shown = value > 0 ? std::min(value, 1.0f) : 0;
    if (fillRect) fillRect->anchorMax.x = shown;
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = shown;
}

void Slider::OnDrag(const PointerEvent& event) {
    const std::optional<Placement> placement = PlacementOf(Object());
    const std::optional<Vec2> point = placement ? placement->FromWindow(event.position) : std::nullopt;
    if (!interactable || !point) return;
    const float chosen = InverseLerp(placement->rect.min.x, placement->rect.max.x, point->x);
    // The value is stored before the signal, so listeners already see it; an unchanged one emits
    // nothing.
    if (std::exchange(value, chosen) != chosen) onValueChanged.Emit(chosen);
}

}  // namespace rr
