// The variables of a character, skill, effect or trigger: what one node of authored behaviour leaves for the next.
//
//     blackboard.Set(SkillBlackboardBaseVar::BaseEntity_Target, target);
//     const float range = blackboard.Get("攻击范围", 1.0f);
//
// A plain value of 3.3 KB. Each type has its own map, so one name can hold a value of each type at once.
#pragma once

#include <optional>
#include <span>
#include <type_traits>

#include "blackboard/base_vars.h"
#include "blackboard/blackboard_value.h"
#include "blackboard/fixed_dense_map.h"
#include "blackboard/variable_configs.h"

namespace rr {

class Blackboard {
public:
    template <BlackboardType T>
    std::optional<T> Find(const BlackboardKey& name) const {
        return Vars<T>(*this).TryGetValue(name.Key());
    }

    template <BlackboardType T>
    T Get(const BlackboardKey& name, const T& defaultValue = T{}) const {
        return Find<T>(name).value_or(defaultValue);
    }

    // A new name that finds its type's map full is logged and not stored.
    template <BlackboardType T>
    void Set(const BlackboardKey& name, const T& newValue) {
        Vars<T>(*this).SetValue(name.Key(), newValue);
        isDirty = true;
    }
    void Set(const BlackboardVariable& variable);

    // A variable that is already there keeps its value.
    void TryAdd(const BlackboardVariable& variable);

    void CopyFrom(const Blackboard& other);
    void MergeFrom(const Blackboard& other, bool overwrite);

    // Overwrites with the listed rows of the store, in order.
    void InitByCharacterInit(const CharacterInitBlackboardSharedData& chaInitInst,
                             std::span<const int32_t> defaultBlackboards);

    // These three add only what is absent.
    void InitByTriggerBlackboards(std::span<const TriggerBlackboard> triggerBlackboards);
    void InitFSMBlackboard(std::span<const FSMBlackboardElement> defaults);
    void InitByConfigs(const VariableConfigs& configs, std::span<const int32_t> ids);

    // How many variables of the type fit.
    template <BlackboardType T>
    static constexpr int Capacity() {
        return std::remove_reference_t<decltype(Vars<T>(std::declval<Blackboard&>()))>::CapacityFor(kBuckets);
    }

    bool isDirty = false;  // set by Set, CopyFrom and MergeFrom; whoever cares clears it

private:
    static constexpr int kBuckets = FixedDenseMapHelper::DefaultSparseSize;

    template <class T, class Self>
    static auto& Vars(Self& self) {
        if constexpr (std::is_same_v<T, bool>) return self.boolVars_;
        if constexpr (std::is_same_v<T, int32_t>) return self.intVars_;
        if constexpr (std::is_same_v<T, float>) return self.floatVars_;
        if constexpr (std::is_same_v<T, Vec2>) return self.float2Vars_;
        if constexpr (std::is_same_v<T, Vec3>) return self.float3Vars_;
        if constexpr (std::is_same_v<T, Vec4>) return self.float4Vars_;
        if constexpr (std::is_same_v<T, Entity>) return self.entityVars_;
        if constexpr (std::is_same_v<T, FixedText128>) return self.stringVars_;
    }

    FixedDenseMap256Bytes<uint16_t, bool> boolVars_{kBuckets};
    FixedDenseMap256Bytes<uint16_t, int32_t> intVars_{kBuckets};
    FixedDenseMap256Bytes<uint16_t, float> floatVars_{kBuckets};
    FixedDenseMap256Bytes<uint16_t, Vec2> float2Vars_{kBuckets};
    FixedDenseMap512Bytes<uint16_t, Vec3> float3Vars_{kBuckets};
    FixedDenseMap512Bytes<uint16_t, Vec4> float4Vars_{kBuckets};
    FixedDenseMap256Bytes<uint16_t, Entity> entityVars_{kBuckets};
    FixedDenseMap1024Bytes<uint16_t, FixedText128> stringVars_{kBuckets};
};

}  // namespace rr
