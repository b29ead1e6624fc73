// Parts that answer the pointer in ways a button does not.
#pragma once

#include "engine/canvas/pointer.h"
#include "engine/core/signal.h"
#include "engine/scene/part.h"

namespace rr {

// Tells a long press from a tap. Its object needs a widget that takes hits.
class UILongPressHandle final : public Part, public PointerHandler {
public:
    float longPressDuration = 1;  // seconds
    RR_FIELDS(longPressDuration)

    // With the place in the window. Sliding off counts as letting go.
    Signal<Vec2> onPointerDown;
    Signal<Vec2> onPointerUp;

    bool IsPressed() const { return isPressed_; }
    // From when the press has lasted long enough until it ends.
    bool IsLongPress() const { return isLongPress_; }

private:
    void OnUpdate() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override { Release(event); }
    void Release(const PointerEvent& event);

    float pressTime_ = 0;
    bool isPressed_ = false;
    bool isLongPress_ = false;
};

// Hides its object when the player next presses anywhere.
class UIPointerActive final : public Part {
    void OnUpdate() override;
};

}  // namespace rr
