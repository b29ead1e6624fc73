// A bar that shows a fraction, and that the player can set if it is interactable.
#pragma once

#include "engine/canvas/pointer.h"
#include "engine/canvas/widget.h"
#include "engine/core/signal.h"

namespace rr {

class Slider final : public Widget, public PointerHandler, public DragHandler {
public:
    static constexpr std::string_view kMainField = "value";

    float value = 1;  // shown as if clamped to [0, 1]
    bool interactable = false;
    Required<RectTransform> fillRect;  // stretches from the left of its parent as far as the value
    Handle<RectTransform> handleRect;  // sits at the value along its parent
    RR_FIELDS(value, interactable, fillRect, handleRect)

    // Only when the player moves it.
    Signal<float> onValueChanged;

    void Arrange(Axis axis) override;
    bool TakesHits() const override { return interactable; }
    bool IsPressable() const override { return interactable; }

private:
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    bool OnBeginDrag(const PointerEvent&) override { return interactable; }
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override {}
};

}  // namespace rr
