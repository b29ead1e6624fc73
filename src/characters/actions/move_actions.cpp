/*
 * Moves characters by force: straight on for a distance or a time, towards a goal, or along an
 * arc. The first three hold the character's own walking off and send each step through the
 * obstacle check; the arc does neither. The move for a distance writes the transform at once,
 * while the others queue an absolute position. When a move ends, deferred commands set the walking
 * goal and the avoidance agent to where the last queued step has left the character.
 */
#include "characters/actions/action_kinds.h"
#include "characters/avoidance/obstacle_utility.h"
#include "characters/avoidance/orca_agent.h"
#include "characters/character_motion.h"
#include "characters/forbid_flag.h"
#include "characters/riding.h"
#include "engine/ecs/transform.h"
#include "engine/math/geometry.h"
#include "presentation/effects/parabola.h"
#include "skills/skill_agent.h"

namespace rr::actions {
namespace {

// One flag serves all the forced moves on a character, so EndForcedMove looks for others before it
// lowers it.
void HoldMovement(World& world, Entity character, bool hold) {
    if (auto* forbid = world.Find<ForbidFlag>(character)) {
        forbid->SetForbidFlag(ForbidFlagType::ForbidMove, SystemType::CharacterActionSystem, hold);
    }
}

// The list must name each kind whose Enter raises the hold; the jump is absent because it raises
// none. A Ready move does not count, as it will raise the hold itself when it enters.
bool HoldsMovement(const CharacterAction& action) {
    using enum ActionType;
    const ActionType type = action.Type();
    return action.runing == CharacterAction::RunStatus::Runing &&
           (type == UniformStraightLineMoveAction || type == USLMoveTimeAndSpeed || type == AttractMove);
}

// Or else it would walk back to wherever it was going before. Waits for the last step, which may be a command too.
void StandStill(Entity character, CommandBuffer& commands) {
    commands.Defer([character](World& world) {
        const auto* pose = world.Find<LocalTransform>(character);
        if (pose) world.Set(character, MonsterMove{.targetPos = pose->position, .lastPos = pose->position});
    });
}

// Avoidance takes over in this very frame, and would put the character back where it last saw it.
void HandBackToAvoidance(Entity character, CommandBuffer& commands) {
    commands.Defer([character](World& world) {
        const auto* pose = world.Find<LocalTransform>(character);
        auto* agent = world.Find<ORCAAgent>(character);
        if (pose && agent) agent->position = ToGround(pose->position);
    });
}

void EndForcedMove(Entity character, Parameters parameters) {
    World& world = parameters.world;
    // The ending action is already Finish here. When a newer move of its kind has replaced it,
    // that one ran first and is Runing, so the hold stays up for it.
    if (!world.Get<Buffer<CharacterAction>>(character).FindIf(HoldsMovement)) HoldMovement(world, character, false);

    const auto ride = world.ValueOr<RidingCompanion>(character);
    // For a Mount the walking goal is reset on its companion, at the companion's own position. The
    // avoidance agent below is the character's own in either case.
    StandStill(ride.rideType == RideType::Mount ? ride.companion : character, parameters.commands);
    HandBackToAvoidance(character, parameters.commands);
}

// Where a step leaves the character once the walls have had their say. Nothing for one that cannot be moved.
std::optional<Vec3> Collide(Entity character, Vec3 step, float speed, Parameters parameters) {
    const auto* pose = parameters.world.Find<LocalTransform>(character);
    const auto* layer = parameters.world.Find<ORCAFlag>(character);
    // The callers take the empty result as the end of their action.
    if (!pose || !layer) return std::nullopt;
    return ObstacleUtility::CollideObstacles(parameters.neighborsEdge, layer->flag, parameters.agentFlags,
                                             pose->position, pose->position + step, speed, parameters.deltaTime);
}

// Moves placed this way do not add up: of those in one frame, the oldest action's stands.
void Place(Entity character, Vec3 position, Parameters parameters) {
    // The position was worked out from the transform before playback. If the newer of two such
    // moves asks for x = 2 and the older for x = 1, the older is queued last and the character
    // ends at 1, not 3.
    parameters.commands.Modify<LocalTransform>(character,
                                               [position](LocalTransform& pose) { pose.position = position; });
}

template <class Move>
bool StepForATime(Move& action, Entity character, Vec3 direction, Parameters parameters) {
    const auto end = Collide(character, direction * action.speed * parameters.deltaTime, action.speed, parameters);
    if (!end) return false;
    Place(character, *end, parameters);
    // Time runs on even when a wall stops the step. With a duration of 0.5 and frames of 0.2 the
    // character takes three steps, since 0.4 is still below the duration and 0.6 is not.
    action.curTime += parameters.deltaTime;
    return action.curTime < action.duration;
}

}  // namespace

void Enter(UniformStraightLineMoveActionAction& action, Entity character, Parameters parameters) {
    action.curDistance = 0;
    HoldMovement(parameters.world, character, true);
}

bool Update(UniformStraightLineMoveActionAction& action, Entity character, Parameters parameters) {
    const Vec3 step = FlattenY(action.direction) * action.speed * parameters.deltaTime;
    const auto end = Collide(character, step, action.speed, parameters);
    if (!end) return false;
    // Collide has returned a position, so the transform is known to exist.
    parameters.world.Get<LocalTransform>(character).position = *end;
    // Counts the step asked for, not the ground gained, so a character pressed against a wall
    // still uses up its distance. With a maxDistance of 1 and steps of 0.4 it stops after the
    // third, at 1.2.
    action.curDistance += glm::length(step);
    return action.curDistance < action.maxDistance;
}

void Exit(UniformStraightLineMoveActionAction&, Entity character, Parameters parameters) {
    EndForcedMove(character, parameters);
}

void Enter(USLMoveTimeAndSpeedAction& action, Entity character, Parameters parameters) {
    action.curTime = 0;
    HoldMovement(parameters.world, character, true);
}

bool Update(USLMoveTimeAndSpeedAction& action, Entity character, Parameters parameters) {
    return StepForATime(action, character, FlattenY(action.direction), parameters);
}

void Exit(USLMoveTimeAndSpeedAction&, Entity character, Parameters parameters) { EndForcedMove(character, parameters); }

void Enter(AttractMoveAction& action, Entity character, Parameters parameters) {
    action.curTime = 0;
    HoldMovement(parameters.world, character, true);
}

// The character stops at its own radius from the goal. One right on its goal counts as a hair away from it along the
// diagonal, so that one without a radius is still pulled.
bool Update(AttractMoveAction& action, Entity character, Parameters parameters) {
    const auto* pose = parameters.world.Find<LocalTransform>(character);
    const auto* agent = parameters.world.Find<SkillAgent>(character);
    if (!pose || !agent) return false;

    constexpr float kHair = 1.1920929e-7f;
    const auto* target = parameters.world.Find<LocalTransform>(action.target);
    // The target is looked up anew in each update, so the pull follows one that moves. Heights are
    // left out.
    Vec3 toGoal = FlattenY((target ? target->position : action.targetPos) - pose->position);
    if (toGoal.x == 0 && toGoal.z == 0) toGoal.x = toGoal.z = kHair;
    // Compares squares: with a radius of 5, a goal 3 away in x and 4 in z gives 25 against 25 and
    // counts as arrived.
    const bool arrived = toGoal.x * toGoal.x + toGoal.z * toGoal.z <= agent->radius * agent->radius;
    // Arriving does not end the action. The step becomes zero while time runs on, and the pull
    // resumes if the target moves away before the duration is over.
    return StepForATime(action, character, arrived ? Vec3(0) : NormalizeSafe(toGoal), parameters);
}

void Exit(AttractMoveAction&, Entity character, Parameters parameters) { EndForcedMove(character, parameters); }

void Enter(ParabolicMoveAction& action, Entity character, Parameters parameters) {
    const auto* pose = parameters.world.Find<LocalTransform>(character);
    // Update finds no transform either and ends the action in the same frame.
    if (!pose) return;
    const ParabolaArc arc = GetGAndV0(pose->position.y, action.targetPos.y, action.relH, action.time);
    action.g = arc.g;
    // Needs a time above 0. The speed is measured from where the character stands, while Update
    // lays the arc from startPos, so the two are expected to agree.
    action.v0 = {GroundDistance(pose->position, action.targetPos) / action.time, arc.v0};
}

bool Update(ParabolicMoveAction& action, Entity character, Parameters parameters) {
    if (!parameters.world.Has<LocalTransform>(character)) return false;
    action.curTime += parameters.deltaTime;
    // Capped, so that a long last frame does not carry the character past the end of the arc.
    const float t = std::min(action.curTime, action.time);
    const Vec3 along = GroundDirection(action.startPos, action.targetPos) * (action.v0.x * t);
    // Height above startPos, with g pulling down. For a launch speed of 10 and a g of 10 it is 5
    // after one second and 0 again after two.
    const float height = action.v0.y * t - 0.5f * action.g * t * t;
    Place(character, action.startPos + FlattenY(along, height), parameters);
    return action.curTime < action.time;
}

void Exit(ParabolicMoveAction& action, Entity character, Parameters parameters) {
    // Queued after the arc's last step and so overrides it, which leaves no rounding error in the
    // landing place.
    Place(character, action.targetPos, parameters);
    StandStill(character, parameters.commands);
    HandBackToAvoidance(character, parameters.commands);
}

}  // namespace rr::actions
