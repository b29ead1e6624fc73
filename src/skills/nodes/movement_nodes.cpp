// The nodes that move and turn characters, and the one that finds a point to move to.
#include "characters/actions/character_action.h"
#include "engine/core/log.h"
#include "engine/math/geometry.h"
#include "engine/math/rotation.h"
#include "skills/nodes/skill_aim.h"

namespace rr {
namespace {

// Turns its row into at most one action request: operator() reads the mover, Plan builds the
// action for the chosen move type, and nothing is posted when Plan returns nothing. Slot 1 serves
// twice, its name for the entity and its literal for the move type.
struct EventBaseSkillMove : BaseSkillEvent {
    enum class SkillMoveType : int32_t { UniformStraightLineMove, ParabolicMove, USLMoveTimeAndSpeed, AttractMove };

    SharedEntityData moveEntity = RequiredEntity(1);
    SkillMoveType skillMoveType = Choice(1, SkillMoveType::AttractMove);
    SharedFloatData extent = Float(2);  // a distance, the height of a jump, or seconds
    SharedFloatData pace = Float(3);    // a speed, or the seconds of a jump
    // Slot 5 holds the aim type. Slot 6 names the entity or the position variable, and a literal
    // position takes slots 6, 7 and 8 as x, y and z.
    SkillAim toward = SkillAim::From(*this, 5, 6, Value<Vec3>(6, 6));

    ActionPayload Attraction(const SkillRun& run) const {
        AttractMoveAction action{run.Read(extent), run.Read(pace)};
        // At most one of the two is filled; an unknown aim type leaves both at their defaults. The
        // entity is handed over without a call to Find, so its position is not looked up here.
        if (toward.type == SkillTurnType::ToEntity) action.target = run.Read(toward.entity);
        if (toward.type == SkillTurnType::ToPosition) action.targetPos = run.Read(toward.position);
        return action;
    }

    std::optional<ActionPayload> Plan(const SkillRun& run, Entity mover) const {
        // Comes before the position lookup because an attraction does not use where the mover
        // stands, and so is planned even when that lookup finds nothing.
        if (skillMoveType == SkillMoveType::AttractMove) return Attraction(run);
        const auto from = run.PositionOf(mover);
        if (!from) return std::nullopt;
        const auto to = toward.Find(run);
        // With no point to aim at, the direction falls back to kForward.
        const Vec3 direction = to ? GroundDirection(*from, *to) : kForward;
        switch (skillMoveType) {
            case SkillMoveType::UniformStraightLineMove:
                if (direction == Vec3(0) || run.Read(pace) == 0) return std::nullopt;  // it would never get there
                return UniformStraightLineMoveActionAction{run.Read(extent), run.Read(pace), direction};
            case SkillMoveType::ParabolicMove:
                return ParabolicMoveAction{*from, to.value_or(kForward), run.Read(extent), run.Read(pace)};
            case SkillMoveType::USLMoveTimeAndSpeed:
                return USLMoveTimeAndSpeedAction{run.Read(extent), run.Read(pace), direction};
            // Choice casts the literal without checking it, so a value outside the enum ends here
            // and no request is posted.
            default: return std::nullopt;
        }
    }

    void operator()(SkillRun& run) const {
        const Entity mover = run.Read(moveEntity);
        if (!mover) return;
        if (const auto action = Plan(run, mover)) {
            run.Post(EventIDs::EventRequestChaAction, ActionRequest{mover, *action});
        }
    }
};

// Sets the facing directly through LogicRotation instead of requesting an action, so the entity
// must already have that component.
struct EventEntityTurn : BaseSkillEvent {
    SharedEntityData turnEntity = RequiredEntity(1);
    SkillAim toward = SkillAim::From(*this, 2, 3, Value<Vec3>(3, 3));

    void operator()(SkillRun& run) const {
        const Entity mover = run.Read(turnEntity);
        const auto from = run.PositionOf(mover);
        const auto to = toward.Find(run);
        // An aim at an entity that yields no point ends quietly. An unknown aim type gets past
        // this line and is then aimed from the mover at itself.
        if (!from || (!to && toward.type == SkillTurnType::ToEntity)) return;
        if (!run.world.Has<LogicRotation>(mover)) {
            return LogError("Fail to set logic rotation. This skill event should not be used for this entity.");
        }
        const Vec3 direction = GroundDirection(*from, to.value_or(*from));
        // A zero direction gives nothing to look along, so the present rotation stays.
        if (direction != Vec3(0)) run.commands.Set(mover, LogicRotation{LookRotation(direction)});
    }
};

struct EventResetEntityLocalPos : BaseSkillEvent {
    enum class ResetTargetPosDirType : int32_t {
        TargetForward,
        TargetToTargetPos,
        TargetToSkillTarget,
        TargetToHitTarget
    };

    // The literal is cast as it stands, so 45 means 45, whereas Value<float> passes its literal
    // through FromThousandths.
    SharedFloatData Degrees(int slot) const { return {Name(slot), static_cast<float>(Literal(slot))}; }

    SharedEntityData selectEntity = RequiredEntity(1);
    ResetTargetPosDirType resetTargetPosDir = Choice(2, ResetTargetPosDirType::TargetToHitTarget);
    // Shares slot 2 with the choice above: the name is the variable to write, the literal is the
    // kind of direction.
    BlackboardKey outPos = Output(2);
    SharedFloatData dirAngle = Degrees(3);
    SharedFloatData randomAngle = Degrees(4);
    SharedFloatData distance = Float(5);

    // Of any length. Nothing when it should lead to an entity that has no transform.
    std::optional<Vec3> Heading(const SkillRun& run, Entity entity, const LocalTransform& pose) const {
        const auto toward = [&](std::optional<Vec3> point) { return point ? *point - pose.position : point; };
        switch (resetTargetPosDir) {
            case ResetTargetPosDirType::TargetForward:
                // LogicRotation takes precedence; the rotation of the transform is used only for
                // an entity without it.
                return Forward(run.world.ValueOr(entity, LogicRotation{pose.rotation}).rotation);
            case ResetTargetPosDirType::TargetToTargetPos: return toward(run.TargetPos());
            case ResetTargetPosDirType::TargetToSkillTarget: return toward(run.PositionOf(run.Target()));
            case ResetTargetPosDirType::TargetToHitTarget: return toward(run.PositionOf(run.HitTarget()));
        }
        return kForward;
    }

    void operator()(SkillRun& run) const {
        const Entity entity = run.Read(selectEntity);
        const auto* pose = run.world.Find<LocalTransform>(entity);
        const auto heading = pose ? Heading(run, entity, *pose) : std::nullopt;
        if (!heading) return;

        float angle = run.Read(dirAngle);
        // Spreads evenly to both sides: with a spread of 30, a draw of 0.25 adds 30 * (0.5 - 1) =
        // -15. Nothing is drawn when the spread is 0 or less.
        if (const float spread = run.Read(randomAngle); spread > 0) angle += spread * (2 * run.random.NextFloat() - 1);
        // The heading is flattened and brought to length 1 before the turn, so its own length does
        // not affect the distance. One with no extent on the ground becomes kForward.
        const Vec3 direction = Yaw(angle) * NormalizeSafe(FlattenY(*heading), kForward);
        run.blackboard.Set(outPos, pose->position + direction * run.Read(distance));
    }
};

// clang-format off
RR_REGISTER_SKILL_NODES(
    Node<EventBaseSkillMove>(SkillEventType::SkillMove),
    Node<EventEntityTurn>(SkillEventType::EntityTurn),
    Node<EventResetEntityLocalPos>(SkillEventType::ResetEntityLocalPos));
// clang-format on

}  // namespace
}  // namespace rr
