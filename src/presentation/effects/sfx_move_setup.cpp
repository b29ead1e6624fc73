// What the four parameters of a row mean for each move type. content/tables/EFFECTS.md lists them.
#include "app/util/reach.h"
#include "blackboard/blackboard.h"
#include "engine/core/log.h"
#include "engine/ecs/transform.h"
#include "presentation/effects/sfx_flight.h"
#include "presentation/effects/sfx_steering.h"
#include "presentation/effects/sfx_system.h"
#include "skills/special_effects_config.h"

namespace rr {
namespace {

// Durations in a row count frames at 60 a second, so 90 frames make a throw of 1.5 seconds.
constexpr float kSecondsPerFrame = 1.0f / 60;

// Lives for one InitMoveComponent call and keeps references to its arguments. The start pose is a
// copy taken before any component is added, so each move type measures from the same place.
struct MoveSetup {
    World& world;
    Entity effect;
    LocalTransform start;
    const SpecialEffectsConfig& config;
    const Blackboard& blackboard;

    // Parameters count from 1, as their columns do.
    int32_t Literal(int n) const { return config.moveParams[n - 1]; }
    const BlackboardKey& Name(int n) const { return config.moveNames[n - 1]; }
    // The row holds whole thousandths, so a literal of 1500 gives 1.5 when the blackboard has no
    // value under the name. A blackboard value is used as it stands, without scaling.
    float Float(int n) const { return blackboard.Get(Name(n), FromThousandths(Literal(n))); }
    int32_t Int(int n) const { return blackboard.Get(Name(n), Literal(n)); }
    // The caller turns the literal into a fallback itself, because the columns differ: one counts
    // as true when nonzero, another when zero, another when positive.
    bool Bool(int n, bool fallback) const { return blackboard.Get(Name(n), fallback); }

    void Bind(Entity character) const {
        // A slot that is wanted but not found falls back to the character itself, so the effect is
        // still bound to something.
        const SlotEntity* slot = Bool(1, Literal(1) != 0) ? FindSlot(world, character, config.moveParamStr) : nullptr;
        // A literal of 0 in parameter 3 turns rotation binding on, so a row that leaves the column
        // at 0 follows the rotation. A blackboard value for it is not inverted.
        world.Add(effect, SFXBindEntity{.entity = slot ? slot->value : character,
                                        .bindRot = Bool(3, Literal(3) == 0),
                                        .angleOffset = Int(2)});
    }

    // The last seen position inside SFXMoveTarget starts at the origin. UpdateMoveTarget fills it
    // in before the flights read it.
    void HeadFor(Entity target, Vec3 arrival) const {
        world.Add(effect, SFXMoveTarget{target});
        world.Add(effect, SFXArriveTargetPos{arrival});
    }

    void HeadFor(Vec3 targetPos) const {
        world.Add(effect, SFXMoveTargetPos{targetPos});
        world.Add(effect, SFXArriveTargetPos{targetPos});
    }

    SFXFlight Flight() const { return {.speed = Float(1), .lastPos = start.position, .offsetY = Float(2)}; }

    void FlyTo(Entity target) const {
        world.Add(effect, SFXFlyToTarget{Flight()});
        // The arrival point is given without the height offset here; FlyToTargets rewrites it with
        // the offset in each frame that it runs.
        HeadFor(target, TargetOrFarAhead(world, target, start));
    }

    void FlyTo(Vec3 targetPos) const {
        world.Add(effect, SFXFlyToTargetPos{Flight()});
        HeadFor(targetPos);
    }

    // Variables have no say here.
    SFXSteeredFlight SteeredFlight(Vec3 direction) const {
        return {.velocity = direction * FromThousandths(Literal(1)),
                .lastPos = start.position,
                .offsetY = config.yOffset,
                .force = FromThousandths(Literal(2))};
    }

    void AccelerateTo(Entity target) const {
        const auto* goal = world.Find<LocalTransform>(target);
        // With no target transform the effect sets off the way it faces, and AccelerateToTarget
        // then pulls it along its own velocity.
        const Vec3 direction = goal ? NormalizeSafe(goal->position - start.position) : start.Forward();
        world.Add(effect, SFXAccelerateToTarget{SteeredFlight(direction)});
        HeadFor(target, goal ? goal->position : Vec3(0));
    }

    void AccelerateTo(Vec3 targetPos) const {
        world.Add(effect, SFXAccelerateToTargetPos{SteeredFlight(NormalizeSafe(targetPos - start.position))});
        HeadFor(targetPos);
    }

    void ThrowTo(Vec3 targetPos) const {
        const int32_t frames = config.duration.Read(blackboard);
        // Leaves before anything is added, so the effect has no parabola for the travel jobs to
        // match and stays at its start.
        if (frames <= 0) return LogError("SFX duration is zero or negative: {}", config.id);
        world.Add(effect, Throw(start.position, targetPos, FromThousandths(Literal(1)), frames * kSecondsPerFrame));
        HeadFor(targetPos);
    }

    void Curve() const {
        const float time = Float(4);
        // Written as a negation so that NaN is turned away too. SFXCurveJob relies on a time above
        // 0.
        if (!(time > 0)) return LogError("SFX curvature is zero or negative: {}", config.id);
        // Parameter 1 does two jobs: its name finds the target entity on the blackboard, and its
        // literal, when positive, says that the arc ends at a slot.
        world.Add(effect, SFXCurve{.startPos = start.position,
                                   .target = blackboard.Get(Name(1), kNullEntity),
                                   .slotName = Literal(1) > 0 ? config.moveParamStr : FixedText64{},
                                   .h = Float(2),
                                   .offsetY = Float(3),
                                   .time = time});
        // SFXCurveJob writes the points by index, so the buffer must have its full length from the
        // start.
        world.AddBuffer<SFXCurvePoint>(effect)->Items().resize(SFXCurve::CurvePointCount);
    }

    void Circle(Entity target) const {
        SFXRotateFollowTarget orbit{.timePerRound = Float(1)};
        // The row gives radius and starting angle. With 4 seconds a round and 90 degrees, the time
        // starts at 1 second, which is a quarter turn, on the +z side.
        if (Bool(4, Literal(4) > 0)) {
            orbit.radius = Float(2);
            orbit.curTime = orbit.timePerRound * Int(3) / 360;
        } else if (const auto* centre = world.Find<LocalTransform>(target)) {
            // Otherwise the circle passes through the place where the effect already is, measured
            // on the ground. With no target transform, radius and time stay 0.
            const Vec3 out = FlattenY(start.position - centre->position);
            orbit.radius = glm::length(out);
            // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp. acos
            // covers only half a turn, so a negative z takes the other half: an offset of (0, 0,
            // -2) gives a quarter turn, mirrored to three quarters, and 3 seconds of a 4 second
            // round.
            const float angle = orbit.radius > 0 ? std::acos(Clamp(out.x / orbit.radius, -1.0f, 1.0f)) : 0;
            orbit.curTime = orbit.timePerRound * (out.z < 0 ? kTwoPi - angle : angle) / kTwoPi;
        }
        world.Add(effect, orbit);
        // No arrival point is added, so the DestroyOnArrive job does not match a circling effect.
        world.Add(effect, SFXMoveTarget{target});
    }
};

}  // namespace

void SFXSystem::InitMoveComponent(Entity sfxEntity, World& world, const SpecialEffectsConfig& config, Entity owner,
                                  Entity target, Vec3 targetPos, const Blackboard& skillBlackboard) {
    const MoveSetup setup{world, sfxEntity, world.ValueOr<LocalTransform>(sfxEntity), config, skillBlackboard};
    MarkRan(config.moveType);
    switch (config.moveType) {
        case SFXMoveType::None: world.Add<SFXNoMoveTag>(sfxEntity); break;
        case SFXMoveType::BindOwner: return setup.Bind(owner);
        case SFXMoveType::BindTarget: return setup.Bind(target);
        case SFXMoveType::FlyToTarget: return setup.FlyTo(target);
        case SFXMoveType::FlyToTargetPos: return setup.FlyTo(targetPos);
        case SFXMoveType::AccelerarteToTarget: return setup.AccelerateTo(target);
        case SFXMoveType::AccelerateToTargetPos: return setup.AccelerateTo(targetPos);
        case SFXMoveType::ParabolaToTargetPos: return setup.ThrowTo(targetPos);
        case SFXMoveType::CurveToTarget: return setup.Curve();
        case SFXMoveType::RotateFollowTarget: return setup.Circle(target);
    }
}

}  // namespace rr
