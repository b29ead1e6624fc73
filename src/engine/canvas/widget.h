// The base of every part that takes part in a canvas. Widgets are plain fields: set one, and the next frame shows it.
#pragma once

#include <optional>

#include "engine/canvas/placement.h"
#include "engine/canvas/rect_transform.h"

namespace rr {

class DrawList;

class Widget : public Part {
public:
    using Needs = RectTransform;

    RectTransform& Transform() const { return *RectOf(Object()); }

    // The canvas calls these on running widgets, once all of the frame's logic has run. Layout settles every width
    // before any height.

    // The size its content asks for.
    virtual std::optional<float> PreferredSize(Axis) { return std::nullopt; }
    // Places what lies below it; its own size along that axis is settled.
    virtual void Arrange(Axis) {}
    // Changes how the object and all below it are shown.
    virtual void Restyle(Placement&) const {}
    virtual void Paint(const Placement&, DrawList&) {}
    // Whether a pointer inside its rectangle stops here.
    virtual bool TakesHits() const { return false; }
};

// Calls fn(T&) for each enabled part of the object that is a T.
template <class T, class Fn>
void ForEachEnabled(const SceneObject& object, Fn&& fn) {
    for (size_t i = 0; i < object.Parts().size(); ++i) {
        Part& part = *object.Parts()[i];
        if (T* found = part.IsEnabled() ? dynamic_cast<T*>(&part) : nullptr) fn(*found);
    }
}

}  // namespace rr
