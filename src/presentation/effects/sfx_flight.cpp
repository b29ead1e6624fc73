/*
 * Works out where a flying effect stands after a step towards a goal, under a steering pull, or
 * along a thrown arc. The stepping flights have each step judged against the goal and pass it to
 * TakeStep, which moves lastPos on and returns the new pose, or none at the rim. Throw and
 * PointOfThrow stand apart from these: the first fixes an arc, and the second reads a point from
 * it.
 */
#include "presentation/effects/sfx_flight.h"

#include "engine/math/rotation.h"
#include "presentation/effects/parabola.h"

namespace rr {
namespace {

constexpr float kFarAhead = 65535;
constexpr float kRimTolerance = 0.0001f;  // on squared distances

bool Crosses(Vec3 from, Vec3 to, Vec3 goal) {
    // Seen along the ground, the direction to the goal turns by a right angle or more when a step
    // passes it.
    return glm::dot(GroundDirection(from, goal), GroundDirection(to, goal)) <= 0;
}

// Without the look back, an effect nearer to its goal than one step would jump to and fro across it for ever.
Arrival ArrivalOfStep(Vec3 from, Vec3 step, Vec3 goal, float size) {
    const Arrival arrival = AriveTargetPos(from + step, goal, step, size);
    return arrival == Arrival::NotYet && Crosses(from, from + step, goal) ? Arrival::SkimOver : arrival;
}

std::optional<LocalTransform> TakeStep(LocalTransform pose, Vec3& lastPos, Vec3 next, Vec3 goal, Arrival arrival) {
    // This must be taken before lastPos moves on, or both points would be the same.
    const Vec3 heading = GroundDirection(lastPos, next);
    lastPos = next;
    if (arrival == Arrival::AtRim) return std::nullopt;

    pose.position = arrival == Arrival::SkimOver ? goal : next;
    // A purely vertical step has no heading to look along, so the old rotation stays.
    if (arrival == Arrival::NotYet && heading != Vec3(0)) pose.rotation = LookRotation(heading);
    return pose;
}

}  // namespace

Arrival AriveTargetPos(Vec3 position, Vec3 targetPos, Vec3 step, float size) {
    if (std::abs(GroundDistanceSq(position, targetPos) - size * size) < kRimTolerance) return Arrival::AtRim;
    // Looks one more step ahead from the place reached. At 9.5, with the goal at 10, a step of 1
    // and size 0, the next step would pass the goal, hence SkimOver. With size 0.5 the test above
    // finds the rim first, as 0.25 - 0.25 is 0.
    return Crosses(position, position + step, targetPos) ? Arrival::SkimOver : Arrival::NotYet;
}

Vec3 TargetOrFarAhead(const World& world, Entity target, const LocalTransform& pose) {
    const auto* transform = world.Find<LocalTransform>(target);
    return transform ? transform->position : pose.position + pose.Forward() * kFarAhead;
}

std::optional<LocalTransform> FlyToTarget(SFXFlight& flight, const LocalTransform& pose, Vec3 goal, float size,
                                          float deltaTime) {
    const Vec3 step = NormalizeSafe(goal - pose.position) * flight.speed * deltaTime;
    return TakeStep(pose, flight.lastPos, pose.position + step, goal, ArrivalOfStep(pose.position, step, goal, size));
}

std::optional<LocalTransform> FlyToTargetPos(SFXFlight& flight, const LocalTransform& pose, Vec3 goal, float size,
                                             float deltaTime) {
    const Vec3 aim = goal + kUp * flight.offsetY;
    const Vec3 direction = NormalizeSafe(aim - pose.position);
    // Already at the aim, there is no direction to step in, and lastPos is left as it was.
    if (direction == Vec3(0)) return LocalTransform{aim, pose.scale, pose.rotation};

    const Vec3 step = direction * flight.speed * deltaTime;
    const Vec3 next = pose.position + step;
    // Nothing has moved along the ground since lastPos, as when deltaTime is 0 after a normal
    // step, so there is no new pose.
    if (ToGround(next) == ToGround(flight.lastPos)) return std::nullopt;
    return TakeStep(pose, flight.lastPos, next, goal, ArrivalOfStep(pose.position, step, goal, size));
}

std::optional<LocalTransform> Accelerate(SFXSteeredFlight& flight, const LocalTransform& pose, Vec3 pull, Vec3 goal,
                                         float size, float deltaTime) {
    // The force is added once for each call and is not scaled by deltaTime, as the step is.
    flight.velocity += NormalizeSafe(pull) * flight.force;
    const Vec3 step = flight.velocity * deltaTime;
    const Vec3 next = FlattenY(pose.position + step, flight.offsetY);
    return TakeStep(pose, flight.lastPos, next, goal, AriveTargetPos(next, goal, step, size));
}

SFXParabolaToTargetPos Throw(Vec3 from, Vec3 to, float h, float seconds) {
    const ParabolaArc arc = GetGAndV0(from.y, to.y, h, seconds);
    // v0.x is the speed along the ground and v0.y the one upwards: 6 units in 3 seconds give an x
    // of 2. `seconds` must not be 0.
    return {.startPos = from, .v0 = {GroundDistance(from, to) / seconds, arc.v0}, .g = arc.g, .time = seconds};
}

Vec3 PointOfThrow(const SFXParabolaToTargetPos& arc, Vec3 toward, float seconds) {
    // With no heading, the throw only rises and falls.
    const Vec3 heading = IsStraightAbove(arc.startPos, toward) ? Vec3(0) : GroundDirection(arc.startPos, toward);
    // Height is counted from the start each time, so rounding errors do not add up over frames.
    // With v0 (2, 4) and g 2, the point after 3 seconds is 6 along and 12 - 9 = 3 up.
    const float rise = arc.v0.y * seconds - 0.5f * arc.g * seconds * seconds;
    return arc.startPos + heading * (arc.v0.x * seconds) + kUp * rise;
}

}  // namespace rr
