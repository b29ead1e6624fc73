// The root of a tree of widgets. It covers the window, and is scaled so that the whole reference resolution fits: a
// window of another shape gives it more room along one side. It stands at the world's origin, one world unit to a
// canvas unit, which gives every widget a world position.
#pragma once

#include "engine/canvas/widget.h"
#include "engine/render/camera.h"

namespace rr {

class Canvas final : public Widget {
public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;   // a higher one is drawn later and hit first
    Handle<Camera> camera;  // is kept looking at exactly this canvas, for converting points
    RR_FIELDS(referenceResolution, sortingOrder, camera)

    // In pixels.
    static Vec2 WindowSize();
    // Window pixels per canvas unit.
    float Scale() const;
    // In canvas units.
    Vec2 Size() const;

    // The world position of a point of the window.
    Vec3 WindowToWorld(Vec2 point) const;

    // A canvas inside another is an ordinary rectangle.
    bool IsOutermost() const;
    void FitToWindow();

private:
    void OnCreate() override { FitToWindow(); }
};

}  // namespace rr
