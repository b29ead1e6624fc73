/*
 * Turns authored rectangles into anchors, pivot, sizeDelta and position, and works out the actual
 * rectangle from them on demand. The size is the parent's span between the anchors plus sizeDelta,
 * and the pivot is the origin of the result. No rectangle is stored, so each LocalRect climbs the
 * ancestors again, while LocalRectIn spares a caller that already has the parent's.
 */
#include "engine/canvas/rect_transform.h"

namespace rr {
namespace {

// How a template describes a rectangle: it stretches over its parent along every side whose size is not given.
struct AuthoredRect {
    Alignment anchor = Alignment::Center;
    std::optional<Vec2> size;
    std::optional<float> width, height;
    Insets margin;
    std::optional<Vec2> pivot, anchorMin, anchorMax;
    Fit fit = Fit::None;
    bool ignoreLayout = false;
    RR_FIELDS(anchor, size, width, height, margin, pivot, anchorMin, anchorMax, fit, ignoreLayout)

    std::optional<float> SizeAlong(Axis axis) const {
        // A side's own value wins over `size`: size [200, 80] with width 300 gives 300 by 80.
        const std::optional<float>& side = axis == kHorizontal ? width : height;
        return side || !size ? side : (*size)[axis];
    }
};

}  // namespace

RR_REGISTER_PART(RectTransform);

void Insets::ReadJson(const Json& json, JsonReader& reader) {
    if (json.IsArray() && json.AsArray().size() == 2) {
        low = high = reader.Read<Vec2>(json);
        return;
    }
    // The order is left, top, right, bottom, so [10, 20, 30, 40] becomes low (10, 40) and high
    // (30, 20).
    const Vec4 sides = reader.Read<Vec4>(json);
    low = {sides[0], sides[3]};
    high = {sides[2], sides[1]};
}

void RectTransform::ReadJson(const Json& json, JsonReader& reader) {
    const auto authored = reader.Read<AuthoredRect>(json);
    // Has to be set before the loop, where Fits reads it.
    fit = authored.fit;
    ignoreLayout = authored.ignoreLayout;

    Vec2 position = AnchoredPosition();
    for (const Axis axis : {kHorizontal, kVertical}) {
        const std::optional<float> size = authored.SizeAlong(axis);
        const bool fixed = size || Fits(axis);
        const float anchor = FractionOf(authored.anchor)[axis];
        // A fixed side puts both anchors and the pivot on the alignment point; a stretched one
        // spans the parent. Explicit anchors and pivot override either.
        anchorMin[axis] = authored.anchorMin ? (*authored.anchorMin)[axis] : fixed ? anchor : 0;
        anchorMax[axis] = authored.anchorMax ? (*authored.anchorMax)[axis] : fixed ? anchor : 1;
        pivot[axis] = authored.pivot ? (*authored.pivot)[axis] : fixed ? anchor : 0.5f;
        sizeDelta[axis] = size.value_or(0);
        if (fixed) continue;

        sizeDelta[axis] = -authored.margin.low[axis] - authored.margin.high[axis];
        // Margins count only on stretched sides. With 10 low, 30 high, pivot 0.5 and position 0,
        // sizeDelta is -40 and position -10; in a parent from 0 to 200 that spans 10 to 170.
        position[axis] += authored.margin.low[axis] + sizeDelta[axis] * pivot[axis];
    }
    SetAnchoredPosition(position);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Object().SetAnchoredPosition({position, Object().AnchoredPosition().z});
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    SetAnchoredPosition(min + sizeDelta * pivot);
}

void RectTransform::FillParent() {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    SetOffsets(Vec2(0), Vec2(0));
}

void RectTransform::PlaceAlong(Axis axis, float start, float size) {
    const Rect parent = ParentRect();
    // Cancels what the anchors contribute: stretched over a parent 200 wide, a size of 50 needs a
    // sizeDelta of -150.
    sizeDelta[axis] = size - parent.Size()[axis] * (anchorMax - anchorMin)[axis];
    Vec2 position = AnchoredPosition();
    position[axis] = start + size * pivot[axis] - OriginIn(parent)[axis];
    SetAnchoredPosition(position);
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    const Vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    return Rect::FromSize(-size * pivot, size);
}

Rect RectTransform::ParentRect() const {
    // Ancestors without a rectangle are passed over, as they share that of their own parent.
    for (const SceneObject* object = Object().Parent(); object; object = object->Parent()) {
        if (const RectTransform* rect = RectOf(*object)) return rect->LocalRect();
    }
    return {};
}

}  // namespace rr
