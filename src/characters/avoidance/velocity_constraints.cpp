/*
 * Reduces one wall edge or one neighbour to at most one Line, whose left side holds the velocities
 * still allowed. Positions are divided by a time horizon to become velocities, so that the
 * forbidden cone and the present velocity can be compared directly. ObstacleLine settles contact
 * with the edge or its ends itself and leaves the rest to ConeOf and NearestTangent; AgentLine
 * works on the relative velocity, then shifts the agent's own by its share.
 */
#include "characters/avoidance/velocity_constraints.h"

#include <algorithm>

namespace rr {
namespace {

constexpr float kOutOfRange = std::numeric_limits<float>::infinity();

Vec2 TurnedLeft(Vec2 v) { return {-v.y, v.x}; }
Vec2 TurnedRight(Vec2 v) { return {v.y, -v.x}; }

// The unit vector from the origin that grazes a disc on its left. A negative radius gives the one on its right.
Vec2 Tangent(Vec2 center, float radius) {
    // The centre must lie farther off than the radius, or the root has no real value; callers deal
    // with contact first. Centre (5, 0) and radius 3 give a leg of 4 and the direction (0.8, 0.6).
    const float distanceSq = LengthSq(center);
    const float leg = std::sqrt(distanceSq - radius * radius);
    return Vec2(center.x * leg - center.y * radius, center.x * radius + center.y * leg) / distanceSq;
}

// One end of an edge, and the side of the cone that starts there.
struct Leg {
    Vec2 cutoff;  // the end relative to the agent, over the time horizon
    Vec2 direction;
    bool foreign;  // it runs along the neighbouring edge, which gives the constraint there
};

struct Cone {
    Leg left;
    Leg right;
    Vec2 edgeDirection;
    bool oneVertex;  // the edge is seen end on, so that one vertex hides the other
    float margin;    // the agent's radius over the time horizon
};

// The same vertex may be given for both ends.
Cone ConeOf(const ORCAAgent& agent, const Obstacle& left, const Obstacle& right, const ObstacleCollection& walls) {
    const float invHorizon = 1 / agent.timeHorizonObst;
    const Vec2 toLeft = left.point - agent.position;
    const Vec2 toRight = right.point - agent.position;
    const Vec2 leftLeg = left.convex ? Tangent(toLeft, agent.radius) : -left.direction;
    const Vec2 rightLeg = right.convex ? Tangent(toRight, -agent.radius) : left.direction;

    const Vec2 alongPrevious = -walls.Previous(left).direction;
    // When the neighbouring edge lies on or outside the tangent, the tangent would cut into that
    // wall, so the side is laid along the edge.
    const bool leftForeign = left.convex && Cross(leftLeg, alongPrevious) >= 0;
    const bool rightForeign = right.convex && Cross(rightLeg, right.direction) <= 0;
    return {.left = {toLeft * invHorizon, leftForeign ? alongPrevious : leftLeg, leftForeign},
            .right = {toRight * invHorizon, rightForeign ? right.direction : rightLeg, rightForeign},
            .edgeDirection = left.direction,
            .oneVertex = &left == &right,
            .margin = agent.radius * invHorizon};
}

std::optional<Line> NearestTangent(const Cone& cone, Vec2 velocity) {
    const auto lineFrom = [&](const Leg& leg, Vec2 direction) {
        return Line{direction, leg.cutoff + TurnedLeft(direction) * cone.margin};
    };
    const auto roundEnd = [&](const Leg& leg) {
        // The line touches the rounded end where it faces the velocity: end (3, 0), margin 0.5 and
        // velocity (1, 0) allow x up to 2.5.
        return lineFrom(leg, TurnedRight(NormalizeSafe(velocity - leg.cutoff)));
    };
    const auto distanceSqAlong = [&](const Leg& leg, Vec2 direction, float t) {
        return t < 0 ? kOutOfRange : DistanceSq(leg.cutoff + direction * t, velocity);
    };

    const Leg& left = cone.left;
    const Leg& right = cone.right;
    const Vec2 front = right.cutoff - left.cutoff;
    // Runs from 0 at the left end to 1 at the right. With one vertex the front has no length, so
    // 0.5 avoids the division and counts as beyond neither end.
    const float t = cone.oneVertex ? 0.5f : glm::dot(velocity - left.cutoff, front) / LengthSq(front);
    const float tLeft = glm::dot(velocity - left.cutoff, left.direction);
    const float tRight = glm::dot(velocity - right.cutoff, right.direction);
    if (tLeft < 0 && (t < 0 || (cone.oneVertex && tRight < 0))) return roundEnd(left);
    if (tRight < 0 && t > 1) return roundEnd(right);

    const float toFront = cone.oneVertex || t > 1 ? kOutOfRange : distanceSqAlong(left, front, t);
    const float toLeft = distanceSqAlong(left, left.direction, tLeft);
    const float toRight = distanceSqAlong(right, right.direction, tRight);
    if (toFront <= toLeft && toFront <= toRight) return lineFrom(left, -cone.edgeDirection);
    if (toLeft <= toRight) return left.foreign ? std::nullopt : std::optional(lineFrom(left, left.direction));
    // Reversed, because the cone lies to the left of its right side and the allowed half must be
    // the outer one.
    return right.foreign ? std::nullopt : std::optional(lineFrom(right, -right.direction));
}

bool IsCovered(const ORCAAgent& agent, Vec2 toStart, Vec2 toEnd, std::span<const Line> lines) {
    const float invHorizon = 1 / agent.timeHorizonObst;
    return std::ranges::any_of(lines, [&](const Line& line) {
        const auto isBehind = [&](Vec2 end) {
            // The whole disc around the end must be beyond the line: with x held to 2.5 and a
            // scaled radius of 0.5, an end at x = 3 just passes.
            return line.Violation(end * invHorizon) - agent.radius * invHorizon >= -kEpsilon;
        };
        return isBehind(toStart) && isBehind(toEnd);
    });
}

// For an agent that touches a vertex: it may go anywhere but deeper.
Line AwayFrom(Vec2 toVertex) { return {NormalizeSafe(TurnedLeft(toVertex)), Vec2(0)}; }

}  // namespace

std::optional<Line> ObstacleLine(const ORCAAgent& agent, const Obstacle& edge, const ObstacleCollection& walls,
                                 std::span<const Line> earlierLines) {
    const Obstacle& next = walls.Next(edge);
    const Vec2 toStart = edge.point - agent.position;
    const Vec2 toEnd = next.point - agent.position;
    if (IsCovered(agent, toStart, toEnd, earlierLines)) return std::nullopt;

    const Vec2 along = next.point - edge.point;
    const float s = -glm::dot(toStart, along) / LengthSq(along);
    const float radiusSq = agent.radius * agent.radius;
    // Measured to the endless line through the edge, so `s` still has to tell whether the agent is
    // beside the edge or past an end.
    const bool touchesLine = LengthSq(toStart + along * s) <= radiusSq;
    if (!touchesLine) return NearestTangent(ConeOf(agent, edge, next, walls), agent.velocity);
    if (s >= 0 && s <= 1) return Line{-edge.direction, Vec2(0)};

    const Obstacle& nearEnd = s < 0 ? edge : next;
    const Vec2 toNearEnd = s < 0 ? toStart : toEnd;
    if (!nearEnd.convex) return std::nullopt;
    if (LengthSq(toNearEnd) > radiusSq) return NearestTangent(ConeOf(agent, nearEnd, nearEnd, walls), agent.velocity);

    // The end vertex is also the start of the next edge, which handles the contact if it turns off
    // to the right of the line of sight.
    const bool nextEdgeTakesIt = s > 1 && Cross(toEnd, next.direction) < 0;
    return nextEdgeTakesIt ? std::nullopt : std::optional(AwayFrom(toNearEnd));
}

std::optional<Line> AgentLine(const ORCAAgent& agent, const SeenAgent& other, float deltaTime) {
    const float weights = agent.weight + other.weight;
    if (weights == 0) return std::nullopt;
    // Weights 3 and 1 make the first agent take three quarters of the dodge.
    const float share = agent.weight / weights;

    const Vec2 position = other.position - agent.position;
    const Vec2 velocity = agent.velocity - other.velocity;
    const float radius = agent.radius + other.radius;
    const bool overlaps = LengthSq(position) <= radius * radius;
    const float invHorizon = 1 / (overlaps ? deltaTime : agent.timeHorizon);

    const Vec2 fromCutoff = velocity - position * invHorizon;
    const float fromCutoffSq = LengthSq(fromCutoff);
    const float ahead = glm::dot(fromCutoff, position);
    // True when the round tip is nearer than a side. Take equal weights, a neighbour at rest at
    // (4, 0), radii adding up to 1, horizon 2 and velocity (1.8, 0): the tip has centre (2, 0) and
    // radius 0.5, the velocity is 0.3 too deep, and half of that puts the limit at 1.65.
    if (overlaps || (ahead < 0 && ahead * ahead > radius * radius * fromCutoffSq)) {
        const float distance = std::sqrt(fromCutoffSq);
        // Two on one spot have nothing else to tell them which way to part.
        const Vec2 outward = fromCutoffSq > kMinNormal ? fromCutoff / distance : Vec2(agent.id < other.id ? -1 : 1, 0);
        return Line{TurnedRight(outward), agent.velocity + outward * (radius * invHorizon - distance) * share};
    }

    const Vec2 leg = Cross(position, fromCutoff) > 0 ? Tangent(position, radius) : -Tangent(position, -radius);
    return Line{leg, agent.velocity + (leg * glm::dot(velocity, leg) - velocity) * share};
}

}  // namespace rr
