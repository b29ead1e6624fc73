// The states that send their owner somewhere. They only set its goal; the move system does the walking.
#include <algorithm>

#include "ai/fsm_agent.h"
#include "engine/core/log.h"
#include "level/scene/level_path.h"

namespace rr {
namespace {

constexpr float kPathArrivalDistance = 0.01f;

// Unlike FSMAgent::WalkTo, this also resets where the owner last stood.
void SetOut(FSMAgent& agent, Vec3 point) {
    agent.commands.Set(agent.owner, MonsterMove{point, point, kArrivalDistance});
}

float Tangent(int32_t degrees) { return std::tan(static_cast<float>(degrees) * kDegToRad); }

// Goes from the owner's path id to the entity that holds the path, and from there to its points. A
// gap at any step gives null.
const Buffer<LevelPathPoint>* PathOf(const FSMAgent& agent) {
    const auto* path = agent.Own<CharacterPathID>();
    const Entity* holder = path ? agent.data.pathPoints.Find(path->id) : nullptr;
    return holder ? agent.world.FindBuffer<LevelPathPoint>(*holder) : nullptr;
}

// -1 on a path without points.
int32_t NearestPoint(std::span<const LevelPathPoint> points, Vec3 position) {
    const auto nearest = std::ranges::min_element(
        points, {}, [&](const LevelPathPoint& point) { return DistanceSq(point.position, position); });
    return nearest == points.end() ? -1 : static_cast<int32_t>(nearest - points.begin());
}

}  // namespace

void ChaseTargetState::Update(FSMAgent& agent) {
    const Entity target = agent.context.target;
    // The target's radius is added so that the distance is kept from its edge, not its centre: a
    // toDistance of 1 and a radius of 0.5 stop the chaser at 1.5.
    if (const auto position = agent.PositionOf(target)) agent.Retarget(*position, toDistance + agent.RadiusOf(target));
}

void FollowPlayerState::Update(FSMAgent& agent) {
    const auto gap = agent.GapTo(agent.data.candidates.FriendlyPlayer());
    // Inside the distance no new goal is given, and the one set earlier stands.
    if (gap && gap->length > distanceToPlayer) agent.Retarget(gap->to, distanceToPlayer);
}

void FollowPlayerState::Exit(FSMAgent& agent) {
    // Makes the body's present position the goal, so that the owner does not go on towards the
    // player after the state ends.
    if (const auto* body = agent.Own<SkillAgent>()) agent.Retarget(body->dynamicData.position, kArrivalDistance);
}

void MoveAlongPathPointState::Update(FSMAgent& agent) {
    const auto* path = PathOf(agent);
    const auto* progress = agent.Own<CharacterPathPointIndex>();
    const auto position = agent.Position();
    if (!path || !progress || !position) return;

    const std::span points(path->Items());
    int32_t index = progress->value;
    // Changes the local index along with the component, so the rest of this tick already works
    // with the new point.
    const auto headFor = [&](int32_t point) {
        index = point;
        agent.commands.Set(agent.owner, CharacterPathPointIndex{point});
    };
    // A negative index means the walk has not begun, and the owner joins the path at its nearest
    // point, not at its first. An empty path leaves -1, which the range check below reports.
    if (index < 0) headFor(NearestPoint(points, *position));

    const auto* move = agent.Own<MonsterMove>();
    if (!move) return;
    if (index < 0 || index >= std::ssize(points)) {
        return LogError("Invalid path point index: {0}, range: {1}", index, points.size());
    }
    // The last point is never advanced past, which keeps the index in range and leaves the owner
    // with that point as its goal.
    const bool isLast = index + 1 == std::ssize(points);
    if (!isLast && DistanceSq(*position, points[index].position) <= points[index].radius) headFor(index + 1);

    const Vec3 goal = points[index].position;
    // Height is left out of the comparison, so a goal that differs from the point only in height
    // does not cause a new order every tick.
    if (std::abs(move->targetPos.x - goal.x) > kEpsilon || std::abs(move->targetPos.z - goal.z) > kEpsilon) {
        agent.WalkTo(goal, kPathArrivalDistance);
    }
}

void MoveAlongZState::Enter(FSMAgent& agent) {
    const auto position = agent.Position();
    if (!position) return;
    SetOut(agent, {position->x, 0, targetZ});
    agent.state.enableEvent = true;
}

void MoveAlongZState::Update(FSMAgent& agent) {
    const auto position = agent.Position();
    if (!position) return;
    // Built from the present x, so an owner pushed sideways carries on straight along z and does
    // not return to its old line.
    const Vec3 goal(position->x, 0, targetZ);
    if (DistanceSq(*position, goal) > tolerance * tolerance) agent.Retarget(goal, std::nullopt);
}

void MoveAlongZState::Exit(FSMAgent& agent) {
    // Replaces the goal at targetZ with the spot where the owner stands, so the walk ends with the
    // state.
    if (const auto position = agent.Position()) agent.WalkTo(FlattenY(*position), kArrivalDistance);
}

void ZigZag::Start(FSMAgent& agent, Thousandths interval) {
    // Either side is equally likely to come first.
    direction = agent.random.NextFloat() <= 0.5f ? -1 : 1;
    changeDirTime = interval;
}

// Returns true only on the tick that turns, which tells the caller to set a new goal. With an
// interval of 1 and ticks of 0.4, the time left goes 0.6, 0.2, -0.2: the third tick turns, and a
// full interval starts again without the overshoot. A time of zero or less means that turning is
// switched off.
bool ZigZag::Advance(float deltaTime, Thousandths interval) {
    if (changeDirTime <= 0) return false;
    changeDirTime = changeDirTime - deltaTime;
    if (changeDirTime > 0) return false;
    direction = -direction;
    changeDirTime = interval;
    return true;
}

void MoveAlongZPingPongState::Enter(FSMAgent& agent) {
    // Must come before ResetTargetPos, which reads the direction chosen here.
    zigZag.Start(agent, interval);
    ResetTargetPos(agent);
    agent.state.enableEvent = true;
}

void MoveAlongZPingPongState::Update(FSMAgent& agent) {
    if (zigZag.Advance(agent.data.deltaTime, interval)) ResetTargetPos(agent);

    const auto position = agent.Position();
    // Arrival is judged on z alone, since the zig-zag may bring the owner to the line at any x.
    if (!position || std::abs(position->z - targetZ) > tolerance || !agent.Own<MonsterMove>()) return;
    agent.Retarget(*position, std::nullopt);
    // Switches turning off. Otherwise the next turn would send the owner away from the place it
    // has reached.
    zigZag.changeDirTime = 0;
}

void MoveAlongZPingPongState::ResetTargetPos(FSMAgent& agent) const {
    const auto position = agent.Position();
    if (!position) return;
    // The offset shrinks with the distance left. At 45 degrees with 10 to go and a direction of
    // -1, the goal lies 10 towards negative x; after a turn with 4 to go, it lies 4 the other way.
    const float sideways = Tangent(angle) * std::abs(targetZ - position->z) * zigZag.direction;
    SetOut(agent, {position->x + sideways, 0, targetZ});
}

void FollowPlayerPingPongState::Enter(FSMAgent& agent) {
    const auto position = agent.Position();
    if (!position) return;
    // The start is one end of the axis that ResetTargetPos measures along, so it has to be stored
    // before that call.
    startPosX = position->x;
    startPosZ = position->z;
    zigZag.Start(agent, interval);
    ResetTargetPos(agent);
    agent.state.enableEvent = true;
}

void FollowPlayerPingPongState::Update(FSMAgent& agent) {
    if (zigZag.Advance(agent.data.deltaTime, interval)) ResetTargetPos(agent);

    const auto gap = agent.GapTo(agent.data.playerEntity);
    // Retarget runs as part of the condition, and turning is switched off only if it returns true.
    // Until the owner is this close, each turn aims at the player's position at that time.
    if (gap && gap->length <= distanceToPlayer && agent.Retarget(gap->from, std::nullopt)) zigZag.changeDirTime = 0;
}

void FollowPlayerPingPongState::Exit(FSMAgent& agent) {
    if (const auto position = agent.Position()) agent.Retarget(*position, kArrivalDistance);
}

void FollowPlayerPingPongState::ResetTargetPos(FSMAgent& agent) const {
    const auto player = agent.PositionOf(agent.data.playerEntity);
    const auto position = agent.Position();
    if (!player || !position) return;

    const Vec2 start(startPosX, startPosZ);
    const float axisLength = glm::distance(start, ToGround(*player));
    if (axisLength == 0) return;  // no line to zig-zag along
    const Vec2 axis = (ToGround(*player) - start) / axisLength;
    // The distance still to go along the line from start to player; any sideways drift drops out.
    // With the start at (0, 0), the player at (0, 10) and the owner at (3, 4), 6 remain.
    const float remaining = axisLength - glm::dot(axis, ToGround(*position) - start);
    // Close to the player the zig-zag is dropped for a straight approach. This also covers an
    // owner that has gone past the player, where the remainder is negative.
    if (distanceToPlayer > remaining) return SetOut(agent, *player);

    const float sideways = remaining * Tangent(angle) * zigZag.direction;
    // Steps off the player's position at a right angle to the axis. In the example above, 45
    // degrees and a direction of 1 give the goal (6, 10).
    SetOut(agent, {player->x + axis.y * sideways, 0, player->z - axis.x * sideways});
}

}  // namespace rr
