// What decides whether a trigger fires. A condition that lacks what it measures is false.
#pragma once

#include "engine/core/fields.h"
#include "triggers/trigger_handle.h"

namespace rr {

enum class TriggerConditionType : int32_t {
    None,
    ChaIdentify,
    AtbCompare,
    DistanceBetweenCha,
    LivingTime,
    RandomCompare,
    HasChaState,
    BBNumCompare,
    IsAreaID,
    HpPctCompare,
};
RR_ENUM(TriggerConditionType, None, ChaIdentify, AtbCompare, DistanceBetweenCha, LivingTime, RandomCompare, HasChaState,
        BBNumCompare, IsAreaID, HpPctCompare)

// A member initialises its parameters from the columns.
class BaseTriggerCondition : protected ParameterColumns {
public:
    explicit BaseTriggerCondition(const ParameterColumns& columns) : ParameterColumns(columns) {}
    virtual ~BaseTriggerCondition() = default;

    virtual bool ConditionFunction(const WorkingBlackboard& variables, TriggerHandle& handle) const = 0;
};

// Buffer element on a trigger. The instances of a template share its members.
struct TriggerCondition {
    std::shared_ptr<const BaseTriggerCondition> member;  // null for an unknown type, which counts as true
    TriggerConditionType type = TriggerConditionType::None;
};

TriggerCondition MakeTriggerCondition(const ExcelTriggerCondition& row);

}  // namespace rr
