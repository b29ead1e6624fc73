#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "blackboard/shared_variable.h"
#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"

namespace rr {

enum class SFXInitPosType : int32_t { Owner, OwnerSlot, Target, TargetSlot, TargetPos, CurSFX };
RR_ENUM(SFXInitPosType, Owner, OwnerSlot, Target, TargetSlot, TargetPos, CurSFX)

enum class SFXInitDirType : int32_t { OwnerDir, OwnerSlotDir, TargetDir, TargetSlotDir, TargetPos, WorldZ, CurSFX };
RR_ENUM(SFXInitDirType, OwnerDir, OwnerSlotDir, TargetDir, TargetSlotDir, TargetPos, WorldZ, CurSFX)

enum class SFXMoveType : int32_t {
    None,
    BindOwner,
    BindTarget,
    FlyToTarget,
    FlyToTargetPos,
    AccelerarteToTarget,
    AccelerateToTargetPos,
    ParabolaToTargetPos,
    CurveToTarget,
    RotateFollowTarget,
};
RR_ENUM(SFXMoveType, None, BindOwner, BindTarget, FlyToTarget, FlyToTargetPos, AccelerarteToTarget,
        AccelerateToTargetPos, ParabolaToTargetPos, CurveToTarget, RotateFollowTarget)

// A SpecialEffects row with its variable names resolved. The skill system builds them for each level.
struct SpecialEffectsConfig {
    int32_t id = 0;
    SharedStringData path;  // below "Assets/Bundles/Prefabs/SFX/"; empty for an effect that is not drawn
    FixedText64 name;
    SharedIntData duration;  // frames of 1/60 s; negative for no end
    SharedFloatData size;    // the radius within which it has arrived
    SharedFloatData scale;
    SFXInitPosType initPos = SFXInitPosType::Owner;
    FixedText64 initPosSlot;
    float yOffset = 0;
    SFXInitDirType initDir = SFXInitDirType::OwnerDir;
    FixedText64 initDirSlot;
    SFXMoveType moveType = SFXMoveType::None;
    std::array<BlackboardKey, 4> moveNames;  // the move type decides what each name and literal pair means
    std::array<int32_t, 4> moveParams{};
    FixedText64 moveParamStr;  // a slot's name
    std::vector<int32_t> blackboardVarIDs;
    int32_t trait = 0;  // one bit for each ChildObjectTrait
};

}  // namespace rr
