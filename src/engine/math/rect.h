#pragma once

#include "engine/core/fields.h"
#include "engine/math/vector.h"

namespace rr {

// An axis-aligned rectangle. It holds its lower edges but not its upper ones, so neighbours never share a point.
struct Rect {
    Vec2 min{0};
    Vec2 max{0};
    RR_FIELDS(min, max)

    static Rect FromSize(Vec2 corner, Vec2 size) { return {corner, corner + size}; }
    static Rect FromCenter(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool IsEmpty() const { return !(min.x < max.x && min.y < max.y); }

    // (0, 0) is `min` and (1, 1) is `max`.
    Vec2 PointAt(Vec2 fraction) const { return min + Size() * fraction; }
    Vec2 ClosestPoint(Vec2 point) const { return glm::max(min, glm::min(max, point)); }

    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }

    // Empty, and never inside out, when the two are apart.
    Rect Intersection(const Rect& other) const {
        const Vec2 corner = glm::max(min, other.min);
        return {corner, glm::max(corner, glm::min(max, other.max))};
    }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Rect Expanded(Vec2 margin) const { return {min - margin, max + margin}; }
    Rect Moved(Vec2 offset) const { return {min + offset, max + offset}; }

    bool operator==(const Rect&) const = default;
};

}  // namespace rr
