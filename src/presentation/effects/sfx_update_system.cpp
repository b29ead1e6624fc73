/*
 * Moves every kind of effect once a frame and marks those that should end by setting isBreak in
 * their SkillContext. The order matters: targets are refreshed first, bindings and flights then
 * use them, visuals get their draw height, and arrival is judged before the recorded poses are
 * played back. The travel part stops while the level is paused, the rest goes on. Two further
 * systems fix the facing of effects with an override and copy finished arcs into line renderers.
 */
#include "presentation/effects/sfx_update_system.h"

#include "assets/authoring/baker.h"
#include "blackboard/base_vars.h"
#include "blackboard/blackboard.h"
#include "characters/character_motion.h"
#include "characters/character_rosters.h"
#include "engine/render/renderers.h"
#include "level/level_global_data.h"
#include "presentation/effects/sfx.h"
#include "presentation/effects/sfx_flight.h"
#include "presentation/effects/sfx_steering.h"
#include "skills/skill_context.h"

namespace rr {

// On the root of a template for curve effects: the nodes whose LineRenderer shows the arc.
struct SFXLineRenderers {
    std::vector<Entity> lineRenderers;
    RR_FIELDS(lineRenderers)

    void Bake(Baker& baker) const {
        auto& lines = baker.AddBuffer<SFXLineRenderer>();
        for (const Entity line : lineRenderers) {
            if (!baker.Entities().Has<LineRenderer>(line)) baker.Error("a listed node has no LineRenderer");
            lines.push_back({line});
        }
        // SFXCurveSystem matches only entities that carry both the line buffer and these points,
        // so the two are baked together.
        baker.Add<SFXInstCurvePoints>();
    }
};
RR_REGISTER_AUTHORING(SFXLineRenderers);

namespace {

constexpr float kDefaultDrawHeight = 30;  // above the walkers, below the flyers
constexpr float kArrivedHeight = -999;

// Only ever sets isBreak and never clears it, so a break that came from elsewhere stays.
struct SFXDestroyOnDeadJob {
    const World& world;
    const DeadEntityIndices& dead;

    // An entity without CharacterInfo counts as alive here.
    bool IsDead(const CharacterInfo* character) const {
        return character && dead.deadEntityIndices.contains(character->index);
    }

    void operator()(const SFXTrait& traits, SkillContext& context, const Blackboard& blackboard) const {
        if (traits.IsTrait(ChildObjectTrait::DestroyOnTargetDead)) {
            const Entity target = blackboard.Get(SkillBlackboardBaseVar::BaseEntity_Target, kNullEntity);
            const auto* character = world.Find<CharacterInfo>(target);
            if (!character) return;  // which spares it the rule below as well
            if (IsDead(character)) context.isBreak = true;
        }
        if (traits.IsTrait(ChildObjectTrait::DestroyOnSrcDead)) {
            // An effect with no owner at all ends as if the owner had died, but an owner that
            // lacks CharacterInfo does not end it.
            if (!context.owner || IsDead(world.Find<CharacterInfo>(context.owner))) context.isBreak = true;
        }
    }
};

// Once the target is lost its entity is cleared and not looked up again, while targetPos keeps the
// last place, which the accelerating flight goes on using as its goal.
struct UpdateMoveTarget {
    const World& world;

    void operator()(SFXMoveTarget& target) const {
        if (const auto* transform = world.Find<LocalTransform>(target.value)) {
            target.targetPos = transform->position;
        } else {
            target.value = kNullEntity;
        }
    }
};

struct BindMoveJob {
    const World& world;

    void operator()(const SFXBindEntity& bind, LocalTransform& pose) const {
        // Reads the world transform, because a slot may hang below a character and its local pose
        // would then be relative to its parent.
        const auto* bound = world.Find<LocalToWorld>(bind.entity);
        if (!bound) return;
        pose.position = bound->Position();
        if (!bind.bindRot) return;
        const auto* logic = world.Find<LogicRotation>(bind.entity);
        pose.rotation = logic ? logic->rotation : bound->Rotation();
        // The yaw stands on the left, so it turns the bound rotation about the world's up axis and
        // not about the entity's own.
        if (bind.angleOffset != 0) pose.rotation = Yaw(static_cast<float>(bind.angleOffset)) * pose.rotation;
    }
};

// The steady flights and the circling record their poses instead of writing them: their target may be another effect,
// and the arrival rule is to see them a frame later, when their events have had the chance to hit from there.
void FlyToTargets(Frame& frame, CommandBuffer& commands) {
    frame.Each<const SFXMoveTarget, SFXFlyToTarget, SFXArriveTargetPos, const SFXSize, const LocalTransform>().Parallel(
        commands, [&](Job job, const SFXMoveTarget& target, SFXFlight& flight, SFXArriveTargetPos& goal, SFXSize size,
                      const LocalTransform& pose) {
            // Renewed each time because the target may move. The offset changes only the height,
            // which the arrival rule ignores.
            goal.value = TargetOrFarAhead(frame.world, target.value, pose) + kUp * flight.offsetY;
            const auto next = FlyToTarget(flight, pose, goal.value, size.value, frame.deltaTime);
            if (next) job.commands.Set(job.entity, *next);
        });
}

// The arrival point set up with the flight is left as it is; the flight itself heads for
// SFXMoveTargetPos.
void FlyToPoints(Frame& frame, CommandBuffer& commands) {
    frame.Each<const SFXMoveTargetPos, SFXFlyToTargetPos, const SFXSize, const LocalTransform>().Parallel(
        commands,
        [&](Job job, const SFXMoveTargetPos& goal, SFXFlight& flight, SFXSize size, const LocalTransform& pose) {
            const auto next = FlyToTargetPos(flight, pose, goal.value, size.value, frame.deltaTime);
            if (next) job.commands.Set(job.entity, *next);
        });
}

struct AccelerateToTarget {
    float deltaTime;

    void operator()(const SFXMoveTarget& target, SFXSteeredFlight& flight, SFXArriveTargetPos& goal, SFXSize size,
                    LocalTransform& pose) const {
        goal.value = target.targetPos;
        // With the target gone, pulling along the present velocity keeps the effect on its line
        // instead of bending it toward the last seen place.
        const Vec3 pull = target.value ? goal.value - pose.position : flight.velocity;
        pose = Accelerate(flight, pose, pull, goal.value, size.value, deltaTime).value_or(pose);
    }
};

struct AccelerateToTargetPos {
    float deltaTime;

    void operator()(const SFXMoveTargetPos& goal, SFXSteeredFlight& flight, SFXSize size, LocalTransform& pose) const {
        pose = Accelerate(flight, pose, goal.value - pose.position, goal.value, size.value, deltaTime).value_or(pose);
    }
};

struct ParabolaToTargetPos {
    float deltaTime;

    void operator()(const SFXMoveTargetPos& goal, SFXParabolaToTargetPos& arc, LocalTransform& pose) const {
        arc.curTime += deltaTime;
        // Capped at the flight time, so a long last frame does not carry the effect past its
        // landing: with a flight of 1.5 seconds, 1.52 is read as 1.5.
        pose.position = PointOfThrow(arc, goal.value, std::min(arc.curTime, arc.time));
    }
};

struct SFXCurveJob {
    World& world;

    void operator()(const SFXCurve& curve, const SFXInstance& instance, Buffer<SFXCurvePoint>& points) const {
        const auto* target = world.Find<LocalTransform>(curve.target);
        // The visual keeps the arc that it last got when the target has no transform.
        if (!target) return;
        const SlotEntity* slot = curve.slotName.empty() ? nullptr : FindSlot(world, curve.target, curve.slotName);
        const Vec3 end = (slot ? slot->position : target->position) + kUp * curve.offsetY;

        // Thrown anew each time, since the target or its slot may have moved.
        const SFXParabolaToTargetPos arc = Throw(curve.startPos, end, curve.h, curve.time);
        // Sixteen points have fifteen gaps. A throw of 1.5 seconds gives 0.1 seconds between
        // points, and the last one falls on the landing.
        const float interval = curve.time / (SFXCurve::CurvePointCount - 1);
        // The first list fills up before the second begins; SFXCurveSystem joins them in the same
        // order.
        SFXInstCurvePoints shown;
        for (int i = 0; i < SFXCurve::CurvePointCount; ++i) {
            points[i].position = i == 0 ? curve.startPos : PointOfThrow(arc, end, i * interval);
            (shown.points1.full() ? shown.points2 : shown.points1).push_back(points[i].position);
        }
        world.Set(instance.instanceEntity, shown);
    }
};

struct RotateFollowTargetJob {
    const World& world;
    float deltaTime;

    // The pose is a working copy: position is replaced, rotation and the rest go back unchanged
    // through the command.
    void operator()(Job job, const SFXMoveTarget& target, SFXRotateFollowTarget& orbit, LocalTransform pose) const {
        const auto* centre = world.Find<LocalTransform>(target.value);
        if (!centre) return;
        // A round of 0 seconds leaves the effect on the +x side. With 4 seconds a round, a time of
        // 1 gives a quarter turn, which is +z.
        const float angle = orbit.timePerRound != 0 ? orbit.curTime / orbit.timePerRound * kTwoPi : 0;
        pose.position = centre->position + Vec3(std::cos(angle), 0, std::sin(angle)) * orbit.radius;
        job.commands.Set(job.entity, pose);

        // Time advances after the pose is worked out, so the first frame shows the angle chosen at
        // setup.
        orbit.curTime += deltaTime;
        // Subtracting keeps the remainder, so the circling does not jump: 4.02 of 4 seconds
        // becomes 0.02.
        if (orbit.curTime >= orbit.timePerRound) orbit.curTime -= orbit.timePerRound;
    }
};

void Travel(Frame& frame, CommandBuffer& commands) {
    FlyToTargets(frame, commands);
    frame.Each<const SFXMoveTarget, SFXAccelerateToTarget, SFXArriveTargetPos, const SFXSize, LocalTransform>()
        .Parallel(AccelerateToTarget{frame.deltaTime});
    FlyToPoints(frame, commands);
    frame.Each<const SFXMoveTargetPos, SFXAccelerateToTargetPos, const SFXSize, LocalTransform>().Parallel(
        AccelerateToTargetPos{frame.deltaTime});
    frame.Each<const SFXMoveTargetPos, SFXParabolaToTargetPos, LocalTransform>().Parallel(
        ParabolaToTargetPos{frame.deltaTime});
    // Needs SFXInstance, so an arc is first drawn after the effect's template has loaded.
    frame.Each<const SFXCurve, const SFXInstance, Buffer<SFXCurvePoint>>().With<SkillContext>().Parallel(
        SFXCurveJob{frame.world});
    frame.Each<const SFXMoveTarget, SFXRotateFollowTarget, const LocalTransform>().Parallel(
        commands, RotateFollowTargetJob{frame.world, frame.deltaTime});
}

// A visual's height is its draw order, whatever the height of its effect.
void Update2DYOffset(SFXInstYOffset height, LocalTransform& pose) {
    // A height of 0 means that none was given and selects the default. This must be repeated each
    // frame, since the pose copy in SFXSystem overwrites the height with the effect's.
    pose.position.y = height.value != 0 ? height.value : kDefaultDrawHeight;
}

// Compares squares to avoid a root: with size 0.5, a ground distance of 0.4 gives 0.16 against
// 0.25 and counts as arrived. The comparison is negated so that a NaN distance does not count.
void SFDestroyOnArriveJob(SFXTrait traits, SFXSize size, const SFXArriveTargetPos& goal, SkillContext& context,
                          LocalTransform& pose) {
    if (!traits.IsTrait(ChildObjectTrait::DestroyOnArrive)) return;
    if (!(GroundDistanceSq(pose.position, goal.value) <= size.value * size.value)) return;
    context.isBreak = true;
    pose.position.y = kArrivedHeight;
}

}  // namespace

// OnUpdate dereferences this singleton without a check, so the system may not run before it
// exists.
void SFXUpdateSystem::OnCreate(World&) { RequireForUpdate<DeadEntityIndices>(); }

void SFXUpdateSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    CommandBuffer commands(world);

    frame.Each<const SFXTrait, SkillContext, const Blackboard>().Parallel(
        SFXDestroyOnDeadJob{world, *world.Singleton<DeadEntityIndices>()});
    // Must come before Travel, whose jobs rely on the refreshed position and on lost targets being
    // null.
    frame.Each<SFXMoveTarget>().Parallel(UpdateMoveTarget{world});
    frame.Each<const SFXBindEntity, LocalTransform>().Parallel(BindMoveJob{world});
    // Skipping all travel also stops the clocks of throws and circles, so they resume where they
    // were.
    if (!LevelGlobalData::Instance().levelPause) Travel(frame, commands);
    frame.Each<const SFXInstYOffset, LocalTransform>().With<SFXEntityRef>().Parallel(&Update2DYOffset);
    frame.Each<const SFXTrait, const SFXSize, const SFXArriveTargetPos, SkillContext, LocalTransform>().Parallel(
        &SFDestroyOnArriveJob);

    // Played back after the arrival job; earlier, that job would see this frame's recorded poses.
    commands.Playback();
}

void SFXOverrideUpdateSystem::OnUpdate(Frame& frame) {
    // Applied afresh each frame, because a binding may write the rotation again.
    frame.Each<const SFXRotateOverride, LocalTransform>().Parallel(
        [](const SFXRotateOverride& fixed, LocalTransform& pose) { pose.rotation = fixed.CurrentRotation(); });
}

void SFXCurveSystem::OnUpdate(Frame& frame) {
    frame.Each<const Buffer<SFXLineRenderer>, const SFXInstCurvePoints>().Run(
        [&](const Buffer<SFXLineRenderer>& lines, const SFXInstCurvePoints& arc) {
            for (const SFXLineRenderer listed : lines) {
                auto* line = frame.world.Find<LineRenderer>(listed.entity);
                // A node without a LineRenderer is only reported when baked and stays in the
                // buffer, so it is passed over here.
                if (!line) continue;
                line->positions.resize(SFXCurve::CurvePointCount);
                // The second list is written from where the first one ended. Together they must
                // not exceed CurvePointCount, the length just given to the line.
                std::ranges::copy(arc.points2, std::ranges::copy(arc.points1, line->positions.begin()).out);
            }
        });
}

}  // namespace rr
