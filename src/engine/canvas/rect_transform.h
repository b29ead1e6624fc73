// A widget's rectangle, in canvas units with y up. Anchors are fractions of the parent's rectangle; the pivot is the
// fraction of its own that the object's position refers to. An object without one shares its parent's rectangle.
#pragma once

#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

namespace rr {

// Indices into a vector.
enum Axis { kHorizontal, kVertical };

enum class Alignment { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };
RR_ENUM(Alignment, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight)

// (0, 0) for BottomLeft to (1, 1) for TopRight.
inline Vec2 FractionOf(Alignment alignment) {
    return Vec2(static_cast<int>(alignment) % 3, static_cast<int>(alignment) / 3) * 0.5f;
}

// Room kept free on each side. In JSON one number, [sides, top and bottom], or [left, top, right, bottom].
struct Insets {
    Vec2 low{0};   // left and bottom
    Vec2 high{0};  // right and top

    Rect Inside(const Rect& rect) const { return {rect.min + low, rect.max - high}; }
    void ReadJson(const Json& json, JsonReader& reader);
};

// Which sides take the size of the object's text or layout.
enum class Fit { None, Width, Height, Both };
RR_ENUM(Fit, None, Width, Height, Both)

// What a clip does to a widget and its children as they are shown and hit. Layout and positions know nothing of it.
struct WidgetPose {
    Vec2 shift{0};
    Vec2 scale{1};
    float degrees = 0;
    float opacity = 1;
};

class RectTransform final : public Anchoring {
public:
    static constexpr bool kAuthoredInline = true;

    Vec2 anchorMin{0};
    Vec2 anchorMax{1};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{0};  // its size beyond the span of its anchors
    Fit fit = Fit::None;
    bool ignoreLayout = false;  // a parent's row, column or grid leaves it alone
    RR_FIELDS(anchorMin, anchorMax, pivot, sizeDelta, fit, ignoreLayout)

    WidgetPose pose;

    void ReadJson(const Json& json, JsonReader& reader);

    // Of the pivot, from the anchors.
    Vec2 AnchoredPosition() const { return Object().AnchoredPosition(); }
    void SetAnchoredPosition(Vec2 position);

    // In its own space, where the pivot is the origin.
    Rect LocalRect() const { return LocalRectIn(ParentRect()); }
    // Where it lies in its parent's space, rotation and scale aside.
    Rect RectInParent() const { return LocalRect().Moved(Object().LocalPosition()); }
    Vec2 Size() const { return LocalRect().Size(); }
    void SetSize(Vec2 size) { sizeDelta += size - Size(); }
    void SetSize(Axis axis, float size) { sizeDelta[axis] += size - Size()[axis]; }

    // The bottom left corner from the lower anchor, and the top right one from the upper. Setting one keeps the other.
    Vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);

    void FillParent();
    // Makes it span `size` from `start` in its parent's space, whatever its anchors.
    void PlaceAlong(Axis axis, float start, float size);

    bool Stretches(Axis axis) const { return anchorMin[axis] != anchorMax[axis]; }
    bool Fits(Axis axis) const { return fit == Fit::Both || fit == (axis == kHorizontal ? Fit::Width : Fit::Height); }

    // For a caller that walks down the tree and has the parent's rectangle at hand.
    Rect LocalRectIn(const Rect& parent) const;
    Vec2 OriginIn(const Rect& parent) const { return parent.PointAt(anchorMin + (anchorMax - anchorMin) * pivot); }

    Vec3 Origin() const override { return {OriginIn(ParentRect()), 0}; }

private:
    Rect ParentRect() const;
};

// Null for an object that has none. Quicker than Get.
inline RectTransform* RectOf(const SceneObject& object) { return dynamic_cast<RectTransform*>(object.GetAnchoring()); }

}  // namespace rr
