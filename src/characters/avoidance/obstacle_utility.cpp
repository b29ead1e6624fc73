#include "characters/avoidance/obstacle_utility.h"

#include <algorithm>

#include "engine/math/geometry.h"

namespace rr::ObstacleUtility {
namespace {

bool BoxesOverlap(const ObstacleEdge& edge, Vec2 start, Vec2 end) {
    const bool before = glm::any(glm::lessThan(glm::max(start, end), glm::min(edge.Start(), edge.End())));
    const bool beyond = glm::any(glm::greaterThan(glm::min(start, end), glm::max(edge.Start(), edge.End())));
    return !before && !beyond;
}

bool Separates(Vec2 lineStart, Vec2 lineEnd, Vec2 a, Vec2 b) {
    const Vec2 along = lineEnd - lineStart;
    return Cross(along, a - lineStart) * Cross(along, b - lineStart) < 0;
}

// Touching does not count.
bool Crosses(const ObstacleEdge& edge, Vec2 start, Vec2 end) {
    return BoxesOverlap(edge, start, end) && Separates(start, end, edge.Start(), edge.End()) &&
           Separates(edge.Start(), edge.End(), start, end);
}

}  // namespace

Vec3 CollideObstacles(std::span<const ObstacleEdge> neighborsEdge, ORCAAgentFlag flag, const ORCAFlagLut& agentFlags,
                      Vec3 from, Vec3 planned, float moveSpeed, float deltaTime) {
    const Vec2 start = ToGround(from);
    const Vec2 end = ToGround(planned);
    const auto wall = std::ranges::find_if(neighborsEdge, [&](const ObstacleEdge& edge) {
        return agentFlags.Collides(edge.flag, flag) && Crosses(edge, start, end);
    });
    if (wall == neighborsEdge.end()) return planned;

    Vec2 along = (wall->End() - wall->Start()) / glm::distance(wall->Start(), wall->End());
    if (glm::dot(end - start, along) < 0) along = -along;
    const Vec2 slid = start + along * deltaTime * moveSpeed;
    const bool blocked =
        std::ranges::any_of(neighborsEdge, [&](const ObstacleEdge& edge) { return Crosses(edge, start, slid); });
    return FromGround(blocked ? start : slid);
}

}  // namespace rr::ObstacleUtility
