// The arithmetic of a hit and of a heal: single precision, rounded half to even after every stage.
#pragma once

#include <optional>

#include "characters/attributes/character_atb_tree.h"
#include "skills/skill_hurt.h"

namespace rr {

// What a hit depends on besides its record and the two attribute trees.
struct HitCircumstances {
    std::optional<float> trainSpeedPct;  // a fraction; only for an attacker whose attack grows with the train's speed
    int32_t critDraw = 0;                // in [0, kCritDrawLimit)
    bool againstElite = false;           // an elite or a boss
};

inline constexpr int32_t kCritDrawLimit = 1000;

struct Damage {
    int64_t amount = 0;  // negative heals
    bool isCritical = false;
};

Damage ComputeDamage(const SkillHurtRecord& record, const CharacterAtbTree& attacker, const CharacterAtbTree& defender,
                     const HitCircumstances& circumstances);

int64_t ComputeHeal(const SkillRecoveryRecord& record, const CharacterAtbTree& target);

}  // namespace rr
