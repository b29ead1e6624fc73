/*
 * Turns a draw list into batcher shapes. An entry's quad goes through whole when it has no clip or
 * lies inside it, is cut when they partly overlap, and is dropped when they are apart. The cut
 * goes edge by edge around the clip and carries the texture coordinates along.
 */
#include "engine/render/gl/overlay_painter.h"

#include <algorithm>

#include "engine/math/scalar.h"

namespace rr {
namespace {

using Polygon = std::vector<ShapeCorner>;

// The part of a convex polygon whose coordinate on `axis` is above `edge` (`side` 1) or below it (`side` -1).
Polygon Cut(const Polygon& polygon, int axis, float edge, float side) {
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const ShapeCorner& from = polygon[i];
        const ShapeCorner& to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = (from.position[axis] - edge) * side;
        const float toDepth = (to.position[axis] - edge) * side;
        if (fromDepth >= 0) kept.push_back(from);
        // The side crosses the edge, so exactly one depth is negative and the divisor cannot be 0.
        // From x 0 to x 10 with edge 4 and side 1, the depths are -4 and 6, t is 0.4 and the new
        // corner lies at x 4.
        if ((fromDepth >= 0) != (toDepth >= 0)) {
            const float t = fromDepth / (fromDepth - toDepth);
            kept.push_back({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t)});
        }
    }
    return kept;
}

void AddClipped(const Paint& paint, const DrawQuad& quad, const Rect& clip, Batcher& batcher) {
    Polygon polygon;
    for (size_t i = 0; i < quad.corners.size(); ++i) polygon.push_back({quad.corners[i], quad.uvs[i]});
    for (const int axis : {0, 1}) polygon = Cut(Cut(polygon, axis, clip.min[axis], 1), axis, clip.max[axis], -1);

    Polygon triangles;
    // A fan around corner 0, which fits because a convex polygon stays convex when cut. Five
    // corners give three triangles, fewer than three give none.
    for (size_t i = 2; i < polygon.size(); ++i)
        triangles.insert(triangles.end(), {polygon[0], polygon[i - 1], polygon[i]});
    batcher.AddTriangles(paint, triangles);
}

}  // namespace

void PaintOverlay(const DrawList& list, Batcher& batcher) {
    for (const auto& [quad, clip] : list.Entries()) {
        const Paint paint{.brush = {.texture = quad.texture, .repeat = std::ranges::any_of(quad.uvs, LeavesTexture)},
                          .color = quad.color,
                          .additive = quad.additive,
                          .grey = quad.grey};
        const Rect bounds = BoundsOf(quad.corners);
        if (!clip || clip->Intersection(bounds) == bounds) {
            batcher.AddQuad(paint, quad.corners, quad.uvs);
        } else if (clip->Overlaps(bounds)) {
            AddClipped(paint, quad, *clip, batcher);
        }
    }
}

}  // namespace rr
