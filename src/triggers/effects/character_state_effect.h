#pragma once

#include <limits>
#include <variant>

#include "triggers/effects/attribute_effects.h"
#include "triggers/effects/blackboard_effects.h"
#include "triggers/effects/control_effects.h"
#include "triggers/effects/display_effects.h"

namespace rr {

// A type that this build does not know: it does nothing, yet it is ticked, so a source that has lost its blackboard is
// reported for it as for any other.
struct UnknownStateEffect : ICharacterStateEffect {
    bool Ticks() const { return true; }
};

// In the order of CharacterStateEffectType. The first stands for None and for any unknown type.
using AnyStateEffect =
    std::variant<UnknownStateEffect, StateEffectForbidFlag, StateEffectModifyHp, StateEffectHitFly,
                 StateEffectChangeSpeed, StateEffectHitBackwards, StateEffectAddSkillBlackboard,
                 StateEffectSetEntityScale, StateEffectBlockCertainType, StateEffectConfusion, StateEffectAddTrigger,
                 StateEffectModifyAtb, StateEffectModifyAtbContinuous, StateEffectStateSFX, StateEffectStateChaColor,
                 StateEffectModifyBlackboardVar, StateEffectHideRenderer, StateEffectAttractMove, StateEffectHideHPBar,
                 StateEffectSetSpaceLocation, StateEffectCounterShield, StateEffectTrainSpeedPct>;
static_assert(std::variant_size_v<AnyStateEffect> == static_cast<size_t>(CharacterStateEffectType::Count));

// Buffer element on the owner: one effect of one of its states, the newest last.
struct CharacterStateEffect {
    static constexpr int32_t kSkipUpdate = std::numeric_limits<int32_t>::min();

    CharacterStateEffectType effectType = CharacterStateEffectType::None;
    int32_t index = 0;  // a serial number, unique within the level, with kSkipUpdate on an effect that never ticks
    Entity srcEntity;
    AnyStateEffect member;

    bool SkipUpdate() const { return index < 0; }

    // As in ICharacterStateEffect.
    static CharacterStateEffect Awake(CharacterStateEffectType type, const CharacterStateEffectCreateInfo& info);
    void Enter(const CharacterStateEffectCreateInfo& info, CharacterStateEffectParameters& parameters);
    void OnOverlay(Entity owner, CharacterStateEffectParameters& parameters) const;
    void Update(Entity owner, CharacterStateEffectParameters& parameters);
    // `blackboard` is that of the one who ends the state, with the names of CharacterStateBaseVar.
    void Exit(Entity owner, CharacterStateEffectParameters& parameters, const Blackboard& blackboard) const;
};

}  // namespace rr
