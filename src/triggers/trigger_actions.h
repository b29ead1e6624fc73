// What a trigger does once its conditions hold. Most actions post a request and leave any refusal to its receiver.
#pragma once

#include "engine/core/fields.h"
#include "triggers/trigger_handle.h"

namespace rr {

enum class TriggerActionType : int32_t {
    None,
    AddChaState,
    SummonCha,
    CastSkill,
    RemoveTrigger,
    GetStateSrc,
    CreateSfx,
    DelChaState,
    SetBlackboardVar,
};
RR_ENUM(TriggerActionType, None, AddChaState, SummonCha, CastSkill, RemoveTrigger, GetStateSrc, CreateSfx, DelChaState,
        SetBlackboardVar)

// A member initialises its parameters from the columns.
class BaseTriggerAction : protected ParameterColumns {
public:
    explicit BaseTriggerAction(const ParameterColumns& columns) : ParameterColumns(columns) {}
    virtual ~BaseTriggerAction() = default;

    virtual void ActionFunction(WorkingBlackboard& variables, TriggerHandle& handle) const = 0;
};

// Buffer element on a trigger. The instances of a template share its members.
struct TriggerAction {
    std::shared_ptr<const BaseTriggerAction> member;  // null for an unknown type, which is skipped
    TriggerActionType type = TriggerActionType::None;
};

TriggerAction MakeTriggerAction(const ExcelTriggerAction& row);

}  // namespace rr
