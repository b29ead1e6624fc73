// Variables as content declares them, from which new blackboards are filled.
#pragma once

#include "blackboard/blackboard_key.h"
#include "blackboard/blackboard_value.h"
#include "engine/core/int_map.h"

namespace rr {

struct BlackboardVariable {
    BlackboardKey key;
    BlackboardValue value;
};

// A state machine's variable with its default. Also a buffer element on the characters that run the machine.
using FSMBlackboardElement = BlackboardVariable;

// A variable that a trigger declares. Buffer element on the trigger.
struct TriggerBlackboard {
    BlackboardKey name;
    FixedText32 type;  // a type name of TextToValue
};

// The rows of a variable table, parsed, by row id. Rows of an unknown type are left out.
using VariableConfigs = IntMap<int32_t, BlackboardVariable>;

// The table "CharacterInitBlackboard". CharacterInitBlackboardManager fills it at start-up.
struct CharacterInitBlackboardSharedData {
    static CharacterInitBlackboardSharedData& Instance();
    void Dispose() { vars = {}; }

    // Null when no row has this id.
    const BlackboardVariable* TryGetVar(int32_t id) const { return vars.Find(id); }

    VariableConfigs vars;
};

struct SkillBlackboardManager {
    // The table "SkillBlackboard".
    static VariableConfigs InitBlackboardList();
};

void InitBlackboardVar(VariableConfigs& configs, int32_t id, const BlackboardKey& key, std::string_view type,
                       std::string_view value);

}  // namespace rr
