#pragma once

#include <cstdint>

#include "engine/core/fields.h"

namespace rr {

// An attribute, which is also the index of its node in a CharacterAtbTree. One that has a Base and a Pct partner is
// computed from those two.
enum class AtbType : int32_t {
    Hp,
    MaxHp,
    AttackDamage,
    CriticalRate,
    CriticalDamageCoef,
    HitRate,
    DamageReduction,
    MoveSpeed,
    AttackSpeed,
    PhysicalResistance,
    FireResistance,
    IceResistance,
    EnergyResistance,
    EliteDamageAddPct,
    BaseMaxHp,
    BaseAttackDamage,
    BaseDamageReduction,
    BaseMoveSpeed,
    BaseAttackSpeed,
    PctMaxHp,
    PctAttackDamage,
    PctDamageReduction,
    PctMoveSpeed,
    PctAttackSpeed,
    CDTime,
    BaseCDTime,
    PctCDTime,
    AttackRange,
    BaseAttackRange,
    PctAttackRange,
};
RR_ENUM(AtbType, Hp, MaxHp, AttackDamage, CriticalRate, CriticalDamageCoef, HitRate, DamageReduction, MoveSpeed,
        AttackSpeed, PhysicalResistance, FireResistance, IceResistance, EnergyResistance, EliteDamageAddPct, BaseMaxHp,
        BaseAttackDamage, BaseDamageReduction, BaseMoveSpeed, BaseAttackSpeed, PctMaxHp, PctAttackDamage,
        PctDamageReduction, PctMoveSpeed, PctAttackSpeed, CDTime, BaseCDTime, PctCDTime, AttackRange, BaseAttackRange,
        PctAttackRange)

inline constexpr int32_t kAtbTypeCount = static_cast<int32_t>(AtbType::PctAttackRange) + 1;

}  // namespace rr
