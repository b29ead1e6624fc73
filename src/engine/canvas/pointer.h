// What a part implements to hear of the pointer. An event goes to the widget that was hit or, if that has no running
// handler, to its nearest ancestor with one. Positions are window pixels.
#pragma once

#include "engine/math/vector.h"

namespace rr {

struct PointerEvent {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 pressPosition{0};
};

class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    // Ends every press: the finger was lifted anywhere, or a drag took the press over.
    virtual void OnPointerUp(const PointerEvent&) {}
    // The finger slid off, or back on, while it is down.
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    // After OnPointerUp, if the finger was lifted on the object it came down on.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Whether a press would do anything now.
    virtual bool IsPressable() const { return true; }

protected:
    ~PointerHandler() = default;
};

class DragHandler {
public:
    // The finger has moved a little way. False leaves the drag to a handler further out.
    virtual bool OnBeginDrag(const PointerEvent&) = 0;
    // Every frame, moving or not.
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnEndDrag(const PointerEvent&) = 0;
    // Positive is away from the player.
    virtual void OnWheel(float /*notches*/) {}

protected:
    ~DragHandler() = default;
};

}  // namespace rr
