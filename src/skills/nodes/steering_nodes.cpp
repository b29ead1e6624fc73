// The nodes with which an effect changes its own flight. In a skill they do nothing.
#include "engine/math/scalar.h"
#include "presentation/effects/sfx_steering.h"
#include "skills/nodes/skill_node.h"
#include "skills/runtime/skill_run.h"

namespace rr {
namespace {

struct EventSetSFXMoveTarget : BaseSkillEvent {
    SharedEntityData newTarget = RequiredEntity(1);

    void operator()(SkillRun& run) const {
        const auto* homing = run.world.Find<SFXMoveTarget>(run.SFXSelf());
        const Entity target = run.Read(newTarget);
        // Only an effect that is already homing is redirected, and a null target leaves the old
        // one in place. The stored target position is carried over unchanged.
        if (homing && target) run.commands.Set(run.SFXSelf(), SFXMoveTarget{target, homing->targetPos});
    }
};

struct EventSetSFXMoveTargetPos : BaseSkillEvent {
    SharedVector3Data targetPos = Value<Vec3>(1, 1);

    void operator()(SkillRun& run) const { run.commands.Set(run.SFXSelf(), SFXMoveTargetPos{run.Read(targetPos)}); }
};

// Brings the sum back into one circle by a single full turn, which is enough while the turn itself
// is less than one: 350 + 20 degrees gives 10, and 10 - 20 gives 350.
float AddTurn(float radians, float turn) {
    const float sum = radians + turn;
    if (turn > 0 && sum >= kTwoPi) return sum - kTwoPi;
    return turn < 0 && sum <= 0 ? sum + kTwoPi : sum;
}

// Of two in one update only the later counts.
struct EventSetSFXRotateOverride : BaseSkillEvent {
    SharedIntData angle = Int(1);  // degrees

    void operator()(SkillRun& run) const {
        const Entity effect = run.SFXSelf();
        const float turn = static_cast<float>(run.Read(angle)) * kDegToRad;
        // Later turns add to the angle but keep the first startRotation, so 30 degrees followed by
        // 30 in a later update means 60 from the rotation at the first turn.
        if (const auto* present = run.world.Find<SFXRotateOverride>(effect)) {
            run.commands.Set(effect, SFXRotateOverride{AddTurn(present->radians, turn), present->startRotation});
        } else if (const auto* pose = run.world.Find<LocalTransform>(effect)) {
            run.commands.Add(effect, SFXRotateOverride{turn, pose->rotation});
        }
    }
};

// clang-format off
RR_REGISTER_SKILL_NODES(
    Node<EventSetSFXMoveTarget>(SkillEventType::SetSFXMoveTarget),
    Node<EventSetSFXMoveTargetPos>(SkillEventType::SetSFXMoveTargetPos),
    Node<EventSetSFXRotateOverride>(SkillEventType::SetSFXRotateOverride));
// clang-format on

}  // namespace
}  // namespace rr
