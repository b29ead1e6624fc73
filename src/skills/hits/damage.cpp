/*
 * Works out what one hit or one heal amounts to, from its record and the attribute trees. A hit
 * goes through a fixed order: attack, damage reduction, share of hit points, critical, element,
 * elite. The stages round as they go, so changing their order can change the result even where
 * only factors are swapped. A float holds every whole number only up to 16,777,216, so larger
 * amounts can lose their last digits on the way.
 */
#include "skills/hits/damage.h"

#include "app/util/reach.h"
#include "engine/math/integer.h"
#include "engine/math/scalar.h"

namespace rr {
namespace {

// Capped far enough below the type's limits that amounts can be added to each other and to hit points.
int64_t Round(float value) {
    constexpr int64_t kLimit = int64_t{1} << 60;
    return Clamp(ToInt<int64_t>(RoundHalfEven(double{value})), -kLimit, kLimit);
}

float Value(const CharacterAtbTree& tree, AtbType type) { return static_cast<float>(tree.GetAtb(type)); }
float FromPercent(int64_t percent) { return static_cast<float>(percent) * 0.01f; }
int64_t Scaled(int64_t amount, float factor) { return Round(static_cast<float>(amount) * factor); }

int64_t ShareOfHitPoints(const SkillHurtRecord& record, const CharacterAtbTree& defender) {
    MarkRan(record.hurtPctType);
    switch (record.hurtPctType) {
        case HurtPctType::MaxHpPct: return Scaled(defender.GetAtb(AtbType::MaxHp), FromPercent(record.hurtPct));
        case HurtPctType::CurHpPct: return Scaled(defender.GetAtb(AtbType::Hp), FromPercent(record.hurtPct));
        default: return 0;
    }
}

}  // namespace

Damage ComputeDamage(const SkillHurtRecord& record, const CharacterAtbTree& attacker, const CharacterAtbTree& defender,
                     const HitCircumstances& circumstances) {
    using enum AtbType;
    int64_t attack = attacker.GetAtb(AttackDamage);
    if (circumstances.trainSpeedPct) attack = Scaled(attack, 1 + *circumstances.trainSpeedPct);

    // An attack of 200 with a flat 50 and a rate of 20 gives 50 + 200 * 1.2 = 290, and a reduction
    // of 0.1 leaves 261. The share of hit points is added after that, so the reduction does not
    // touch it.
    const float blow =
        static_cast<float>(record.additiveValue) + static_cast<float>(attack) * (1 + FromPercent(record.additiveRate));
    int64_t amount = Round((1 - defender.GetScaled(DamageReduction)) * blow) + ShareOfHitPoints(record, defender);

    // A hit that takes a share of hit points is never critical.
    const bool isCritical =
        record.hurtPctType == HurtPctType::None && circumstances.critDraw <= attacker.GetAtb(CriticalRate);
    if (isCritical) amount = Scaled(amount, 1 + attacker.GetScaled(CriticalDamageCoef));

    // The element's number is also that of its resistance attribute, so the two enums must agree.
    // A resistance of 25 takes off a quarter.
    if (record.elementDamageType != ElementDamageType::None) {
        amount = Scaled(amount, 1 - FromPercent(defender.GetAtb(static_cast<AtbType>(record.elementDamageType))));
    }
    if (circumstances.againstElite) amount = Scaled(amount, 1 + Value(attacker, EliteDamageAddPct) / 100);
    return {amount, isCritical};
}

// Any other type heals 0, its flat value included. A value of 30 and a rate of 10 on 500 hit
// points give 30 + 0.1 * 500 = 80.
int64_t ComputeHeal(const SkillRecoveryRecord& record, const CharacterAtbTree& target) {
    if (record.recoveryType != RecoveryType::MaxHpPct && record.recoveryType != RecoveryType::CurHpPct) return 0;
    const float base = Value(target, record.recoveryType == RecoveryType::MaxHpPct ? AtbType::MaxHp : AtbType::Hp);
    return Round(static_cast<float>(record.recoveryValue) + FromPercent(record.recoveryRate) * base);
}

}  // namespace rr
