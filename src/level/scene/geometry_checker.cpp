/*
 * Answers the overlap tests by counting edge crossings for a point and by measuring the distance
 * to the nearest spot of each edge for a circle.
 */
#include "level/scene/geometry_checker.h"

namespace rr::GeometryChecker {

bool IsPointInPolygon(Vec2 point, std::span<const Vec2> polygon) {
    bool inside = false;
    for (size_t i = 0, previous = polygon.size() - 1; i < polygon.size(); previous = i++) {
        const Vec2 a = polygon[i], b = polygon[previous];
        // One end counts as above and the other as not, so a shared vertex is not counted twice,
        // and level edges drop out before the division by b.y - a.y.
        if ((a.y > point.y) == (b.y > point.y)) continue;
        if (point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

bool IsCircleIntersectSegment(Vec2 center, float radius, Vec2 start, Vec2 end) {
    const Vec2 along = end - start;
    // A segment of no length is treated as its start point.
    const float t = LengthSq(along) > 0 ? Clamp01(glm::dot(center - start, along) / LengthSq(along)) : 0;
    return DistanceSq(start + along * t, center) <= radius * radius;
}

bool IsCircleIntersectPolygon(Vec2 center, float radius, std::span<const Vec2> polygon) {
    // A circle wholly inside the polygon touches no edge, so the centre is tested first.
    if (IsPointInPolygon(center, polygon)) return true;
    for (size_t i = 0; i < polygon.size(); ++i) {
        if (IsCircleIntersectSegment(center, radius, polygon[i], polygon[(i + 1) % polygon.size()])) return true;
    }
    return false;
}

}  // namespace rr::GeometryChecker
