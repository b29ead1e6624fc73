/*
 * Composes window placements downwards: PlaceCanvas makes the root, and PlaceChild derives each
 * object from its parent's finished placement. VisitPlaced walks the tree from the top, while
 * PlacementOf climbs the parents by recursion and composes on the way back. Both use the same two
 * steps, so for the same purpose they agree on where an object lies.
 */
#include "engine/canvas/placement.h"

#include "engine/canvas/canvas.h"

namespace rr {
namespace {

// The enabled widgets of an object change one placement in turn, each seeing what the earlier ones
// did. Children are then derived from the result, which is how tint and scale reach them.
void Restyle(const SceneObject& object, Placement& placement) {
    ForEachEnabled<Widget>(object, [&](const Widget& widget) { widget.Restyle(placement); });
}

Placement PlaceCanvas(const Canvas& canvas, Placement::Purpose purpose) {
    const float scale = canvas.Scale();
    Placement placement{.purpose = purpose,
                        .rect = Rect::FromCenter(Vec2(0), canvas.Size()),
                        .origin = Canvas::WindowSize() * 0.5f,
                        .xAxis = {scale, 0},
                        .yAxis = {0, scale},
                        .canvasScale = scale};
    Restyle(canvas.Object(), placement);
    return placement;
}

Placement PlaceChild(const Placement& parent, const SceneObject& object) {
    // The copy hands down purpose, canvasScale, clip, tint and takesHits, and the parent's
    // rectangle too if the object has none of its own.
    Placement placement = parent;
    Vec2 position = object.AnchoredPosition();
    Vec2 scale = object.LocalScale();
    Quat rotation = object.LocalRotation();
    if (const RectTransform* rect = RectOf(object)) {
        placement.rect = rect->LocalRectIn(parent.rect);
        placement.tint.w *= rect->pose.opacity;
        position += rect->OriginIn(parent.rect) + rect->pose.shift;
        scale *= rect->pose.scale;
        if (rect->pose.degrees != 0) rotation *= Euler({0, 0, rect->pose.degrees});
    }

    // Goes through the parent's axes, as those in `placement` are being replaced. Scale is applied
    // after the turn, so it acts along the object's own sides.
    const auto toWindow = [&](Vec2 direction) { return parent.xAxis * direction.x + parent.yAxis * direction.y; };
    const glm::mat3 turn = glm::mat3_cast(rotation);
    placement.origin = parent.ToWindow(position);
    placement.xAxis = toWindow(turn[0]) * scale.x;
    placement.yAxis = toWindow(turn[1]) * scale.y;
    Restyle(object, placement);
    return placement;
}

void VisitTree(SceneObject& object, const Placement& placement, const PlacedVisitor& visit) {
    visit(object, placement);
    for (const auto& child : object.Children()) {
        if (child->IsActive()) VisitTree(*child, PlaceChild(placement, *child), visit);
    }
}

}  // namespace

std::optional<Vec2> Placement::FromWindow(Vec2 point) const {
    // The divisor for inverting ToWindow. With axes (2, 0) and (0, 2), an offset of (10, 6) gives
    // (20, 12) / 4 = (5, 3).
    const float area = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (area == 0) return std::nullopt;
    const Vec2 offset = point - origin;
    return Vec2(offset.x * yAxis.y - offset.y * yAxis.x, offset.y * xAxis.x - offset.x * xAxis.y) / area;
}

Rect Placement::WindowBounds() const {
    // Absolute values keep a turned widget's extent positive: 100 by 50 after a quarter turn has
    // axes (0, 1) and (-1, 0), and a box of 50 by 100.
    const Vec2 size = glm::abs(xAxis) * rect.Width() + glm::abs(yAxis) * rect.Height();
    return Rect::FromCenter(ToWindow(rect.Center()), size);
}

bool Placement::Contains(Vec2 windowPoint) const {
    if (clip && !clip->Contains(windowPoint)) return false;
    const std::optional<Vec2> local = FromWindow(windowPoint);
    return local && rect.Contains(*local);
}

void Placement::ClipToRect() { clip = clip ? clip->Intersection(WindowBounds()) : WindowBounds(); }

void Placement::ScaleAboutCenter(float factor) {
    // Must precede the change of axes, which ToWindow reads. Moving the origin by the share the
    // axes lose keeps the centre where it was.
    origin = ToWindow(rect.Center() * (1 - factor));
    xAxis *= factor;
    yAxis *= factor;
}

std::optional<Placement> PlacementOf(const SceneObject& object) {
    if (!object.IsActiveInHierarchy() || object.IsDestroyed()) return std::nullopt;
    if (object.Parent()) {
        if (const std::optional<Placement> parent = PlacementOf(*object.Parent())) return PlaceChild(*parent, object);
    }
    // Reached only when no parent has a placement, so a canvas inside a placed object is treated
    // as an ordinary child.
    const Canvas* canvas = object.Get<Canvas>();
    if (!canvas || !canvas->IsRunning()) return std::nullopt;
    return PlaceCanvas(*canvas, Placement::Purpose::Hitting);
}

void VisitPlaced(const Canvas& canvas, Placement::Purpose purpose, const PlacedVisitor& visit) {
    VisitTree(canvas.Object(), PlaceCanvas(canvas, purpose), visit);
}

}  // namespace rr
