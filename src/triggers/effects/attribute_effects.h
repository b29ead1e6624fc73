// The state effects that change hit points, attributes, shields and the train's speed. They write the live component,
// so that all the changes of one update add up.
#pragma once

#include "blackboard/operators.h"
#include "characters/attributes/atb_type.h"
#include "triggers/effects/state_effect_context.h"

namespace rr {

// Hurts or heals, once or in steps. It is never undone.
struct StateEffectModifyHp : ICharacterStateEffect {
    enum class ModifyHPType : int32_t { Value, Pct };

    int32_t modifyHP = 0;  // of one step; negative hurts
    StepTimer timer;
    Entity src;
    int32_t srcGroupID = 0;

    void Awake(const CreateInfo& info);
    bool Ticks() const { return timer.Repeats(); }
    void Enter(const CreateInfo& info, Parameters& parameters) const { ChgHp(info.owner, parameters); }
    void Update(Entity owner, Parameters& parameters);

private:
    // False when the owner is no character.
    bool ChgHp(Entity owner, Parameters& parameters) const;
};

// Exit applies the inverse to the value as it is then. A factor of 0 changes nothing.
struct StateEffectModifyAtb : ICharacterStateEffect {
    AtbType atbType = AtbType::Hp;
    BinaryOp binaryOp = BinaryOp::Add;
    int32_t operand = 0;

    void Awake(const CreateInfo& info);
    void Enter(const CreateInfo& info, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

struct StateEffectModifyAtbContinuous : ICharacterStateEffect {
    AtbType atbType = AtbType::Hp;
    LimitedTotal<int64_t> change;
    StepTimer timer;

    void Awake(const CreateInfo& info);
    bool Ticks() const { return true; }
    void Enter(const CreateInfo& info, Parameters& parameters) { ChgAtb(info.owner, parameters); }
    void Update(Entity owner, Parameters& parameters);
    void Exit(Entity owner, Parameters& parameters) const;

private:
    void ChgAtb(Entity owner, Parameters& parameters);
};

// Grants charges that each cancel a hit, and ends its state when they are spent. Stacks of a state pool theirs.
struct StateEffectCounterShield : ICharacterStateEffect {
    int32_t stateID = 0;  // names the charges
    int32_t groupID = 0;  // under which the state is stored; after an upgrade the two differ
    int32_t shieldCount = 0;
    Entity src;

    void Awake(const CreateInfo& info);
    bool Ticks() const { return true; }
    void Enter(const CreateInfo& info, Parameters& parameters) const;
    void Update(Entity owner, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

// Steps without limit, whoever carries it.
struct StateEffectTrainSpeedPct : ICharacterStateEffect {
    int32_t modifySpeedPct = 0;  // thousandths of the base speed
    StepTimer timer;
    int32_t totalModifiedPct = 0;

    void Awake(const CreateInfo& info);
    bool Ticks() const { return timer.Repeats(); }
    void Enter(const CreateInfo&, Parameters& parameters) { ChangeSpeed(parameters); }
    void Update(Entity owner, Parameters& parameters);
    void Exit(Entity owner, Parameters& parameters) const;

private:
    void ChangeSpeed(Parameters& parameters);
};

}  // namespace rr
