/*
 * Runs two parallel passes over the characters. The first, skipped while the level is paused,
 * compares each position with its goal and writes the agent's speed and target, the status, the
 * facing and the mirroring. The second runs even in a pause and picks the animation suffix from
 * the facing, so it comes after the first. The walls and the layer table are singletons that the
 * first pass only reads.
 */
#include "characters/avoidance/monster_move_system.h"

#include "characters/attributes/character_atb_tree.h"
#include "characters/avoidance/obstacle_utility.h"
#include "characters/character.h"
#include "characters/character_life.h"
#include "characters/character_motion.h"
#include "characters/character_view.h"
#include "characters/forbid_flag.h"
#include "engine/ecs/transform.h"
#include "engine/math/rotation.h"
#include "level/level_global_data.h"

namespace rr {
namespace {

constexpr float kExtraLookAhead = 0.1f;  // seconds beyond the agent's own horizon
constexpr float kDetourArrivalRadii = 5;
constexpr float kLeastRightwardX = 0.01f;  // straight up and down count as left

// Keeps only the turn about the vertical axis. A rotation without tilt is returned as it is, not
// rebuilt from its angles.
Quat Upright(Quat rotation) {
    const Vec3 angles = ToEuler(rotation);
    return angles.x == 0 && angles.z == 0 ? rotation : Yaw(angles.y);
}

// Borrows the edges and the layer table from their singletons, which must stay unchanged while the
// job runs.
struct MonsterMoveJob {
    std::span<const ObstacleEdge> edges;
    const ORCAFlagLut& layers;
    float deltaTime;
    float elapsedTime;

    void operator()(CharacterStatus& status, MonsterMove& move, LocalTransform& transform, ORCAAgent& agent,
                    LogicRotation& facing, Character2DMirror& mirror, const ORCAFlag& layer, const ForbidFlag& forbid,
                    const CharacterAtbTree& attributes, const CharacterTypeInfo& type,
                    const EnableSelfRot& selfRotation) const {
        const bool isDrawnTurned = type.type == CharacterType::Minion && selfRotation.value;
        // Holds for whoever is forbidden to move or has arrived; only the running case below
        // raises it.
        agent.maxSpeed = 0;

        if (forbid.IsForbid(ForbidFlagType::ForbidMove)) {
            move.lastPos = transform.position - transform.Forward();
            // The dead keep their status and, by leaving here, their facing and mirroring too.
            if (status.status == CharacterStatusType::Dead) return;
            status.status = CharacterStatusType::Idle;
            if (isDrawnTurned) transform.rotation = facing.rotation;
        } else {
            move.lastPos = FlattenY(transform.position);
            // Measured to the goal itself, not to a detour point. A character exactly `distance`
            // away has arrived.
            const bool arrived = DistanceSq(move.lastPos, move.targetPos) <= move.distance * move.distance;
            status.status = arrived ? CharacterStatusType::Idle : CharacterStatusType::Run;
            if (!arrived) {
                // Must precede NextTarget, which reads the speed to know how far to probe.
                agent.maxSpeed = attributes.GetScaled(AtbType::MoveSpeed);
                agent.targetPos = NextTarget(move, transform.position, agent, layer.flag);
                facing.rotation =
                    agent.velocity == Vec2(0) ? Upright(transform.rotation) : LookRotation(FromGround(agent.velocity));
                transform.rotation = isDrawnTurned ? facing.rotation : kNoRotation;
            }
        }
        const bool facesLeft = Forward(facing.rotation).x < kLeastRightwardX;
        mirror.SetMirror(elapsedTime, facesLeft ? Cha2DMirror::Left : Cha2DMirror::Right);
    }

    // The goal itself, or a point along the wall that is in the way.
    Vec2 NextTarget(const MonsterMove& move, Vec3 position, const ORCAAgent& agent, ORCAAgentFlag layer) const {
        // At speed 3 and a horizon of 0.5 the probe ends 3 * 0.6 = 1.8 units ahead.
        const float lookAhead = agent.timeHorizonObst + kExtraLookAhead;
        const Vec3 probe = position + GroundDirection(position, move.targetPos) * agent.maxSpeed * lookAhead;

        // Decides which way along the wall a detour leads: towards the goal's z. Equal z counts as
        // greater.
        const auto collide = position.z <= move.targetPos.z ? ObstacleUtility::CollideObstaclesToGreaterZ
                                                            : ObstacleUtility::CollideObstaclesToLessZ;
        const std::optional<Vec3> slid = collide(edges, layer, layers, position, probe, agent.maxSpeed, deltaTime);
        if (!slid) return ToGround(move.targetPos);
        // The slide is at most one frame's step, so only its direction is used. With a `distance`
        // of 0.5 the target lies 2.5 units that way.
        return ToGround(position + GroundDirection(position, *slid) * move.distance * kDetourArrivalRadii);
    }
};

void AnimDirectionJob(AnimCurSuffix& current, CharacterStatus& status, const AnimSuffix& suffixes,
                      const LogicRotation& facing) {
    const Vec3 forward = Forward(facing.rotation);
    // A tie counts as sideways. A forward of (0.6, 0, 0.8) gives the back suffix, (0.8, 0, 0.6)
    // the middle one.
    const bool sideways = std::abs(forward.x) >= std::abs(forward.z);
    const FixedText32& suffix = sideways ? suffixes.middle : forward.z > 0 ? suffixes.back : suffixes.front;
    if (current.value == suffix) return;

    current.value = suffix;
    status.lastStatus = CharacterStatusType::None;  // has the running animation asked for again
}

}  // namespace

// OnUpdate dereferences both singletons without a check, so it must not run before they exist.
void MonsterMoveSystem::OnCreate(World&) { RequireForUpdate<NeighborsEdge, ORCAFlagLut>(); }

void MonsterMoveSystem::OnUpdate(Frame& frame) {
    if (!LevelGlobalData::Instance().levelPause) {
        const MonsterMoveJob job{frame.world.Singleton<NeighborsEdge>()->neighborsEdge,
                                 *frame.world.Singleton<ORCAFlagLut>(), frame.deltaTime,
                                 static_cast<float>(frame.elapsedTime)};
        frame
            .Each<CharacterStatus, MonsterMove, LocalTransform, ORCAAgent, LogicRotation, Character2DMirror,
                  const ORCAFlag, const ForbidFlag, const CharacterAtbTree, const CharacterTypeInfo,
                  const EnableSelfRot>()
            .Parallel(job);
    }
    frame.Each<AnimCurSuffix, CharacterStatus, const AnimSuffix, const LogicRotation>().With<ForbidFlag>().Parallel(
        AnimDirectionJob);
}

}  // namespace rr
