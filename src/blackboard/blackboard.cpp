/*
 * Fills blackboards from table rows, state machine defaults and other blackboards. A
 * BlackboardVariable carries its type in a variant, and std::visit turns that into the T that
 * picks the map. Character start values go through Set and replace what is there; the other three
 * fills go through TryAdd, so an earlier value wins and the order of the fills matters.
 */
#include "blackboard/blackboard.h"

namespace rr {

static_assert(std::is_trivially_copyable_v<Blackboard>);
// A 256-byte map spends 2 bytes on its counts and 16 on its bucket heads; the 238 left hold 39
// nodes of 6 bytes for bool.
static_assert(Blackboard::Capacity<bool>() == 39);
static_assert(Blackboard::Capacity<int32_t>() == 29 && Blackboard::Capacity<float>() == 29);
static_assert(Blackboard::Capacity<Vec2>() == 19 && Blackboard::Capacity<Entity>() == 19);
static_assert(Blackboard::Capacity<Vec3>() == 30 && Blackboard::Capacity<Vec4>() == 24);
static_assert(Blackboard::Capacity<FixedText128>() == 7);

void Blackboard::Set(const BlackboardVariable& variable) {
    std::visit([&](const auto& value) { Set(variable.key, value); }, variable.value);
}

void Blackboard::TryAdd(const BlackboardVariable& variable) {
    // Goes to the map directly, not through Set, so isDirty stays as it was.
    std::visit([&]<class T>(const T& value) { Vars<T>(*this).TryAdd(variable.key.Key(), value); }, variable.value);
}

void Blackboard::CopyFrom(const Blackboard& other) {
    *this = other;
    // Must follow the assignment, which copies the other's flag too.
    isDirty = true;
}

void Blackboard::MergeFrom(const Blackboard& other, bool overwrite) {
    // Each map merges on its own: one that is already full stays as it was while the rest still
    // take entries.
    boolVars_.MergeFrom(other.boolVars_, overwrite);
    intVars_.MergeFrom(other.intVars_, overwrite);
    floatVars_.MergeFrom(other.floatVars_, overwrite);
    float2Vars_.MergeFrom(other.float2Vars_, overwrite);
    float3Vars_.MergeFrom(other.float3Vars_, overwrite);
    float4Vars_.MergeFrom(other.float4Vars_, overwrite);
    stringVars_.MergeFrom(other.stringVars_, overwrite);
    entityVars_.MergeFrom(other.entityVars_, overwrite);
    isDirty = true;
}

void Blackboard::InitByCharacterInit(const CharacterInitBlackboardSharedData& chaInitInst,
                                     std::span<const int32_t> defaultBlackboards) {
    for (const int32_t id : defaultBlackboards) {
        // Of two rows with the same name and type the later id wins; an id without a row is
        // skipped.
        if (const BlackboardVariable* variable = chaInitInst.TryGetVar(id)) Set(*variable);
    }
}

void Blackboard::InitByTriggerBlackboards(std::span<const TriggerBlackboard> triggerBlackboards) {
    for (const TriggerBlackboard& declared : triggerBlackboards) {
        if (const auto zero = TextToValue(declared.type, "")) TryAdd({declared.name, *zero});
    }
}

void Blackboard::InitFSMBlackboard(std::span<const FSMBlackboardElement> defaults) {
    for (const FSMBlackboardElement& element : defaults) TryAdd(element);
}

void Blackboard::InitByConfigs(const VariableConfigs& configs, std::span<const int32_t> ids) {
    for (const int32_t id : ids) {
        if (const BlackboardVariable* variable = configs.Find(id)) TryAdd(*variable);
    }
}

}  // namespace rr
