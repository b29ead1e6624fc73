// Overlap tests on the ground. A polygon is its vertices in order, either way round, and need not be convex.
#pragma once

#include <span>

#include "engine/math/geometry.h"

namespace rr::GeometryChecker {

bool IsPointInPolygon(Vec2 point, std::span<const Vec2> polygon);

// Touching counts.
bool IsCircleIntersectSegment(Vec2 center, float radius, Vec2 start, Vec2 end);
bool IsCircleIntersectPolygon(Vec2 center, float radius, std::span<const Vec2> polygon);

}  // namespace rr::GeometryChecker
