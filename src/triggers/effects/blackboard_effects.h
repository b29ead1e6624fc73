// The state effects that change what a character knows, and what it reacts to.
#pragma once

#include "blackboard/operators.h"
#include "triggers/effects/state_effect_context.h"

namespace rr {

// Changes one of the owner's variables, and undoes that with the operand as the blackboard of the state's end gives it.
struct StateEffectAddSkillBlackboard : ICharacterStateEffect {
    enum class VarType : int32_t { Bool, Int, Float };

    template <class T>
    struct Change {
        SharedVariableData<T> operand;
        T origValue{};  // before Enter
    };

    BlackboardKey key;
    VarType dataType = VarType::Bool;
    EntryOp entryOp{};
    Change<bool> boolChange;  // `dataType` says which of the three is in use
    Change<int32_t> intChange;
    Change<float> floatChange;
    bool reserveAfterExit = false;

    void Awake(const CreateInfo& info);
    void Enter(const CreateInfo& info, Parameters& parameters);
    void Exit(Entity owner, Parameters& parameters, const Blackboard& blackboard) const;
};

// Moves one of the owner's numbers in steps.
struct StateEffectModifyBlackboardVar : ICharacterStateEffect {
    enum class DataType : int32_t { Int, Float };

    BlackboardKey blackboardVarName;
    DataType dataType = DataType::Int;
    LimitedTotal<int64_t> intChange;
    LimitedTotal<float> floatChange;
    StepTimer timer;
    bool reserveAfterExit = false;

    void Awake(const CreateInfo& info);
    bool Ticks() const { return timer.Repeats(); }
    void Enter(const CreateInfo& info, Parameters& parameters) { ChgVar(info.owner, parameters); }
    void Update(Entity owner, Parameters& parameters);
    void Exit(Entity owner, Parameters& parameters) const;

private:
    void ChgVar(Entity owner, Parameters& parameters);
};

// The trigger starts from the state's blackboard, and outlives the state until the trigger system hears of its end.
struct StateEffectAddTrigger : ICharacterStateEffect {
    Entity targetEntity;
    int32_t triggerID = 0;

    void Awake(const CreateInfo& info);
    void Enter(const CreateInfo& info, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

}  // namespace rr
