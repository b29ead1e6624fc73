#include "characters/avoidance/obstacle_utility.h"

#include <algorithm>

#include "engine/math/geometry.h"

namespace rr::ObstacleUtility {
namespace {

constexpr float kSecondTryDrop = 0.1f;

bool BoxesTouch(const ObstacleEdge& edge, Vec2 start, Vec2 end) {
    const Vec4& ends = edge.startAndEnd;
    return std::max(start.x, end.x) >= std::min(ends.x, ends.z) &&
           std::min(start.x, end.x) <= std::max(ends.x, ends.z) &&
           std::max(start.y, end.y) >= std::min(ends.y, ends.w) && std::min(start.y, end.y) <= std::max(ends.y, ends.w);
}

// Whether `a` and `b` lie strictly on different sides of the line through the other two.
bool Straddles(Vec2 a, Vec2 b, Vec2 start, Vec2 end) {
    return Cross(end - start, a - start) * Cross(end - start, b - start) < 0;
}

// Ending on the edge, or running along it, is no crossing.
bool Crosses(const ObstacleEdge& edge, Vec2 start, Vec2 end) {
    return BoxesTouch(edge, start, end) && Straddles(edge.Start(), edge.End(), start, end) &&
           Straddles(start, end, edge.Start(), edge.End());
}

// An outline has its inside to the left of each edge, so only a move that starts on an edge's right runs into it; one
// that starts on its left is on its way out. A mover pressed into a wall, or one standing so near a wall's top that
// the lower try starts inside it, would otherwise be sent along the wall for good, and end in a corner.
bool RunsInto(const ObstacleEdge& edge, Vec2 start, Vec2 end) {
    return Crosses(edge, start, end) && Cross(edge.End() - edge.Start(), start - edge.Start()) < 0;
}

// Along `wall`, in the sense that does not go against `heading`. Walls of every layer can refuse the slide.
Vec3 Slide(std::span<const ObstacleEdge> edges, const ObstacleEdge& wall, Vec2 start, Vec2 heading, float moveSpeed,
           float deltaTime) {
    const Vec2 along = NormalizeSafe(wall.End() - wall.Start());
    const Vec2 end = start + (glm::dot(along, heading) < 0 ? -along : along) * deltaTime * moveSpeed;
    const bool refused =
        std::ranges::any_of(edges, [&](const ObstacleEdge& edge) { return Crosses(edge, start, end); });
    return FromGround(refused ? start : end);
}

std::optional<Vec3> CollideToward(Vec2 heading, std::span<const ObstacleEdge> edges, ORCAAgentFlag flag,
                                  const ORCAFlagLut& layers, Vec2 start, Vec2 end, float moveSpeed, float deltaTime) {
    const Vec2 lowerStart(start.x, start.y - kSecondTryDrop);
    const Vec2 lowerEnd(end.x, end.y - kSecondTryDrop);
    const Vec2 boxMin = glm::min(lowerStart, lowerEnd);
    const Vec2 boxMax = glm::max(start, end);
    for (const ObstacleEdge& edge : edges) {
        if (!BoxesTouch(edge, boxMin, boxMax) || !layers.IsCollision(edge.flag, flag)) continue;
        if (RunsInto(edge, start, end) || RunsInto(edge, lowerStart, lowerEnd)) {
            return Slide(edges, edge, start, heading, moveSpeed, deltaTime);
        }
    }
    return std::nullopt;
}

}  // namespace

Vec3 CollideObstacles(std::span<const ObstacleEdge> neighborsEdge, ORCAAgentFlag flag, const ORCAFlagLut& agentFlags,
                      Vec3 from, Vec3 planned, float moveSpeed, float deltaTime) {
    const Vec2 start = ToGround(from);
    const Vec2 end = ToGround(planned);
    for (const ObstacleEdge& edge : neighborsEdge) {
        if (agentFlags.IsCollision(edge.flag, flag) && Crosses(edge, start, end)) {
            return Slide(neighborsEdge, edge, start, end - start, moveSpeed, deltaTime);
        }
    }
    return planned;
}

std::optional<Vec3> CollideObstaclesToGreaterZ(std::span<const ObstacleEdge> neighborsEdge, ORCAAgentFlag flag,
                                               const ORCAFlagLut& agentFlags, Vec3 from, Vec3 planned, float moveSpeed,
                                               float deltaTime) {
    return CollideToward({0, 1}, neighborsEdge, flag, agentFlags, ToGround(from), ToGround(planned), moveSpeed,
                         deltaTime);
}

std::optional<Vec3> CollideObstaclesToLessZ(std::span<const ObstacleEdge> neighborsEdge, ORCAAgentFlag flag,
                                            const ORCAFlagLut& agentFlags, Vec3 from, Vec3 planned, float moveSpeed,
                                            float deltaTime) {
    return CollideToward({0, -1}, neighborsEdge, flag, agentFlags, ToGround(from), ToGround(planned), moveSpeed,
                         deltaTime);
}

}  // namespace rr::ObstacleUtility
