// Where an object of a canvas ends up in the window, and what it inherits on the way. Window positions are pixels from
// the bottom left corner, as touches are.
#pragma once

#include <functional>
#include <optional>

#include "engine/math/rect.h"

namespace rr {

class Canvas;
class SceneObject;

struct Placement {
    // A pressed button looks smaller but is hit as before.
    enum class Purpose { Drawing, Hitting };

    Purpose purpose = Purpose::Hitting;
    Rect rect;  // in the object's own space
    Vec2 origin{0};
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    float canvasScale = 1;     // window pixels per unit of the canvas
    std::optional<Rect> clip;  // in the window
    Color tint{1};
    bool takesHits = true;

    Vec2 ToWindow(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    // Nothing while the object is scaled flat.
    std::optional<Vec2> FromWindow(Vec2 point) const;
    // The upright box round its rectangle, before clipping.
    Rect WindowBounds() const;
    bool Contains(Vec2 windowPoint) const;

    void ClipToRect();
    void ScaleAboutCenter(float factor);
};

// Nothing for an object that is not active under a running canvas.
std::optional<Placement> PlacementOf(const SceneObject& object);

// Back to front, over the active objects of a canvas.
using PlacedVisitor = std::function<void(SceneObject&, const Placement&)>;
void VisitPlaced(const Canvas& canvas, Placement::Purpose purpose, const PlacedVisitor& visit);

}  // namespace rr
