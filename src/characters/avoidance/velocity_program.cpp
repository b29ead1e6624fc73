#include "characters/avoidance/velocity_program.h"

#include <algorithm>
#include <optional>

namespace rr {
namespace {

struct Goal {
    Vec2 vector;
    bool isDirection;  // go as far as possible along the vector, instead of as near as possible to it
};

struct Solution {
    Vec2 velocity;
    size_t linesHeld;  // all of them, or the index of the first that could not be met
};

// The best point of a line that lies within the speed circle and that the earlier lines allow.
std::optional<Vec2> LinearProgram1(const Line& line, std::span<const Line> earlierLines, float maxSpeed, Goal goal) {
    const float offset = glm::dot(line.point, line.direction);
    const float discriminant = offset * offset + maxSpeed * maxSpeed - LengthSq(line.point);
    if (discriminant < 0) return std::nullopt;

    const float halfChord = std::sqrt(discriminant);
    float tLeft = -offset - halfChord;
    float tRight = -offset + halfChord;
    for (const Line& earlier : earlierLines) {
        const float denominator = Cross(line.direction, earlier.direction);
        const float numerator = Cross(earlier.direction, line.point - earlier.point);
        if (std::abs(denominator) <= kEpsilon) {
            if (numerator < 0) return std::nullopt;
            continue;
        }
        const float t = numerator / denominator;
        tRight = std::min(tRight, denominator >= 0 ? t : kFloatMax);
        tLeft = std::max(tLeft, denominator >= 0 ? -kFloatMax : t);
    }
    if (tLeft > tRight) return std::nullopt;

    if (goal.isDirection)
        return line.point + line.direction * (glm::dot(goal.vector, line.direction) > 0 ? tRight : tLeft);
    return line.point + line.direction * Clamp(glm::dot(line.direction, goal.vector - line.point), tLeft, tRight);
}

// The best velocity within the speed circle that every line allows.
Solution LinearProgram2(std::span<const Line> lines, float maxSpeed, Goal goal) {
    Vec2 velocity = goal.isDirection ? goal.vector * maxSpeed : ClampLength(goal.vector, maxSpeed);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!(lines[i].Violation(velocity) > 0)) continue;
        const std::optional<Vec2> onLine = LinearProgram1(lines[i], lines.first(i), maxSpeed, goal);
        if (!onLine) return {velocity, i};
        velocity = *onLine;
    }
    return {velocity, lines.size()};
}

// Allows the velocities that violate `other` no more than `line`. Nothing for parallels of the same sense.
std::optional<Line> Bisector(const Line& line, const Line& other) {
    const float determinant = Cross(line.direction, other.direction);
    const Vec2 direction = NormalizeSafe(other.direction - line.direction);
    if (std::abs(determinant) <= kEpsilon) {
        if (glm::dot(line.direction, other.direction) > 0) return std::nullopt;
        return Line{direction, 0.5f * (line.point + other.point)};
    }
    const float toCrossing = Cross(other.direction, line.point - other.point) / determinant;
    return Line{direction, line.point + line.direction * toCrossing};
}

// When no velocity meets every line: the one that keeps off the walls and violates the agents' lines least.
Vec2 LinearProgram3(std::span<const Line> lines, size_t obstacleLineCount, Solution failed, float maxSpeed,
                    std::vector<Line>& projected) {
    Vec2 velocity = failed.velocity;
    float depth = 0;
    for (size_t i = failed.linesHeld; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (!(line.Violation(velocity) > depth)) continue;

        projected.assign(lines.begin(), lines.begin() + static_cast<ptrdiff_t>(obstacleLineCount));
        for (size_t j = obstacleLineCount; j < i; ++j) {
            if (const std::optional<Line> bisector = Bisector(line, lines[j])) projected.push_back(*bisector);
        }
        // The old velocity meets all of these, so only rounding can make this fail.
        const Solution solution = LinearProgram2(projected, maxSpeed, {{-line.direction.y, line.direction.x}, true});
        if (solution.linesHeld == projected.size()) velocity = solution.velocity;
        depth = line.Violation(velocity);
    }
    return velocity;
}

}  // namespace

Vec2 SolveVelocity(std::span<const Line> lines, size_t obstacleLineCount, Vec2 preferred, float maxSpeed,
                   std::vector<Line>& scratch) {
    const Solution solution = LinearProgram2(lines, maxSpeed, {preferred, false});
    if (solution.linesHeld == lines.size()) return solution.velocity;
    return LinearProgram3(lines, obstacleLineCount, solution, maxSpeed, scratch);
}

}  // namespace rr
