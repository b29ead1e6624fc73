/*
 * Changes variables on a character's blackboard, or the triggers of an entity, for as long as a
 * state lasts. Awake reads the parameters from the columns, Enter makes the change, and Exit takes
 * numbers back by arithmetic on the value as it then stands, so what others added meanwhile
 * survives. Bools and replaced values are different: they go back to what Enter found, so Exit
 * relies on Enter having run. Without a blackboard on the owner, the variable effects do nothing.
 */
#include "triggers/effects/blackboard_effects.h"

#include "app/messages/event_dispatcher.h"
#include "characters/character.h"
#include "triggers/trigger_instances.h"

namespace rr {
namespace {

template <class T>
using Change = StateEffectAddSkillBlackboard::Change<T>;

// A bool has no arithmetic, so adding and multiplying replace it too. An op outside these three
// leaves the value alone.
bool Applied(bool value, EntryOp op, bool operand) {
    return op == EntryOp::Add || op == EntryOp::Replace || op == EntryOp::Multiple ? operand : value;
}

int32_t Applied(int32_t value, EntryOp op, int32_t operand) {
    switch (op) {
        case EntryOp::Add: return WrapAdd(value, operand);
        case EntryOp::Replace: return operand;
        case EntryOp::Multiple: return WrapMul(value, operand);
    }
    return value;
}

float Applied(float value, EntryOp op, float operand) {
    switch (op) {
        case EntryOp::Add: return value + operand;
        case EntryOp::Replace: return operand;
        case EntryOp::Multiple: return value * operand;
    }
    return value;
}

// An operand of 0 cannot be divided by: the value goes back to what it was before the state.
int32_t Undone(int32_t value, EntryOp op, int32_t operand, int32_t origValue) {
    // Add and Multiple are inverted on the present value: 10 plus 5 is 15, another effect makes it
    // 18, and taking off 5 leaves 13, not 10. Replace has no inverse, so it drops whatever was
    // written since Enter.
    switch (op) {
        case EntryOp::Add: return WrapSub(value, operand);
        case EntryOp::Replace: return origValue;
        case EntryOp::Multiple: return operand == 0 ? origValue : WrapDiv(value, operand);
    }
    return value;
}

float Undone(float value, EntryOp op, float operand, float origValue) {
    switch (op) {
        case EntryOp::Add: return value - operand;
        // A replaced float comes back rounded to thousandths, so 0.1234 returns as 0.123.
        case EntryOp::Replace: return FromThousandths(RoundToThousandths(origValue));
        case EntryOp::Multiple: return operand == 0 ? origValue : value / operand;
    }
    return value;
}

template <class T>
void Apply(Blackboard& variables, const BlackboardKey& key, EntryOp op, Change<T>& change, const Blackboard& state) {
    // The old value has to be kept before the write, because Undone needs it for Replace and for a
    // multiplier of 0.
    change.origValue = variables.Get<T>(key);
    variables.Set(key, Applied(change.origValue, op, change.operand.Read(state)));
}

template <class T>
void Undo(Blackboard& variables, const BlackboardKey& key, EntryOp op, const Change<T>& change,
          const Blackboard& state) {
    // The operand is read afresh, so Add and Multiple cancel out only if it still reads as it did
    // in Enter: adding 5 and then taking off 7 leaves the value 2 lower.
    variables.Set(key, Undone(variables.Get<T>(key), op, change.operand.Read(state), change.origValue));
}

void AddTo(Blackboard& blackboard, const BlackboardKey& key, int64_t amount) {
    // The sum is made in 64 bits and then cut to 32, so it wraps: 2147483647 plus 1 is stored as
    // -2147483648.
    blackboard.Set(key, static_cast<int32_t>(blackboard.Get<int32_t>(key) + amount));
}

void AddTo(Blackboard& blackboard, const BlackboardKey& key, float amount) {
    blackboard.Set(key, blackboard.Get<float>(key) + amount);
}

template <class T>
void Step(Blackboard& blackboard, const BlackboardKey& key, LimitedTotal<T>& change) {
    // A step of 0 leaves the variable unwritten.
    if (const T step = change.Advance(); step != 0) AddTo(blackboard, key, step);
}

}  // namespace

void StateEffectAddSkillBlackboard::Awake(const CreateInfo& info) {
    // The key is settled here for the whole life of the effect, while the operands below are read
    // later, against the blackboards that Enter and Exit are given.
    key = StringParam(info.columns.Name(1), info.columns.Name(2)).Read(info.blackboard);
    dataType = info.columns.Option<VarType>(2);
    entryOp = info.columns.Option<EntryOp>(4);
    reserveAfterExit = info.Bool(5);
    // Column 3 is taken in all three forms whatever `dataType` says; the two that it does not name
    // are never read.
    boolChange.operand = info.columns.Bool(3);
    intChange.operand = info.columns.Int(3);
    floatChange.operand = info.columns.Float(3);
}

void StateEffectAddSkillBlackboard::Enter(const CreateInfo& info, Parameters& parameters) {
    auto* variables = parameters.world.Find<Blackboard>(info.owner);
    if (!variables) return;
    switch (dataType) {
        case VarType::Bool: return Apply(*variables, key, entryOp, boolChange, info.blackboard);
        case VarType::Int: return Apply(*variables, key, entryOp, intChange, info.blackboard);
        case VarType::Float: return Apply(*variables, key, entryOp, floatChange, info.blackboard);
    }
}

void StateEffectAddSkillBlackboard::Exit(Entity owner, Parameters& parameters, const Blackboard& blackboard) const {
    auto* variables = parameters.world.Find<Blackboard>(owner);
    if (reserveAfterExit || !variables) return;
    switch (dataType) {
        // Needs no operand: the old bool is put back whatever the op was.
        case VarType::Bool: return variables->Set(key, boolChange.origValue);
        case VarType::Int: return Undo(*variables, key, entryOp, intChange, blackboard);
        case VarType::Float: return Undo(*variables, key, entryOp, floatChange, blackboard);
    }
}

void StateEffectModifyBlackboardVar::Awake(const CreateInfo& info) {
    blackboardVarName = info.columns.Name(1);
    dataType = info.columns.Option<DataType>(1);
    // Fills just the change that `dataType` names. The other keeps its defaults, and ChgVar and
    // Exit pass over it.
    if (dataType == DataType::Int) intChange = {.step = info.Int(2), .limit = info.Int(4)};
    if (dataType == DataType::Float) floatChange = {.step = info.Float(2), .limit = info.Float(4)};
    timer.interval = info.Float(3);
    reserveAfterExit = info.Bool(5);
}

// Enter has already made the first step, so those of the timer come on top of it.
void StateEffectModifyBlackboardVar::Update(Entity owner, Parameters& parameters) {
    timer.Advance(parameters.deltaTime, [&] {
        ChgVar(owner, parameters);
        return true;
    });
}

void StateEffectModifyBlackboardVar::ChgVar(Entity owner, Parameters& parameters) {
    auto* blackboard = parameters.world.Find<Blackboard>(owner);
    // Leaving before Advance keeps a step that could not be written out of the total that Exit
    // takes off.
    if (!blackboard) return;
    if (dataType == DataType::Int) Step(*blackboard, blackboardVarName, intChange);
    if (dataType == DataType::Float) Step(*blackboard, blackboardVarName, floatChange);
}

void StateEffectModifyBlackboardVar::Exit(Entity owner, Parameters& parameters) const {
    auto* blackboard = parameters.world.Find<Blackboard>(owner);
    if (reserveAfterExit || !blackboard) return;
    // Takes off the sum of the steps: three steps of 2 lead from 10 to 16, and if another effect
    // has made that 17, the end leaves 11.
    if (dataType == DataType::Int) AddTo(*blackboard, blackboardVarName, -intChange.total);
    if (dataType == DataType::Float) AddTo(*blackboard, blackboardVarName, -floatChange.total);
}

void StateEffectAddTrigger::Awake(const CreateInfo& info) {
    // Settled once, so that Enter and Exit deal with the same entity.
    targetEntity = info.Who(1);
    triggerID = info.Int(2);
}

void StateEffectAddTrigger::Enter(const CreateInfo& info, Parameters& parameters) const {
    World& world = parameters.world;
    // The target must be a character that already has a buffer for triggers; otherwise nothing is
    // started.
    if (!world.Has<CharacterInfo>(targetEntity) || !world.Has<Buffer<TriggerEntityRef>>(targetEntity)) return;
    InstantiateTrigger(world, targetEntity, triggerID, info.blackboard, TriggerOrigin::State);
}

void StateEffectAddTrigger::Exit(Entity, Parameters& parameters) const {
    if (!targetEntity) return;
    // The request names the target and the trigger's ID, not the instance that Enter made.
    EventDispatcher::DispatchEvent(EventIDs::EventRemoveTrigger, RemoveTriggerRequest{targetEntity, triggerID},
                                   parameters.world);
}

}  // namespace rr
