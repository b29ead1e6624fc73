// What a part implements to hear of the pointer. An event goes to the widget that was hit or, if that has no running
// handler, to its nearest ancestor with one. Positions are window pixels.
#pragma once

#include <cstdint>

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

// What a part implements whose object, and everything in it, takes only presses made once the player could see it: a
// press made earlier was aimed at what the display showed then. Moments are those of Input::Now.
class PressGate {
public:
    // A frame in which the object was drawn reached the display.
    virtual void OnPresented(std::int64_t moment) = 0;
    virtual bool TakesPressMadeAt(std::int64_t moment) const = 0;

protected:
    ~PressGate() = default;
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
