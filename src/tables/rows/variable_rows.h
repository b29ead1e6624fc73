// The five tables that declare blackboard variables, in the order in which their names are given keys.
#pragma once

#include "tables/excel_base.h"

namespace rr {

inline constexpr std::string_view kVariableTypeNames = "bool int float Vector2 Vector3 Vector4 string Entity";

// A variable that a character starts with.
struct ExcelCharacterInitBlackboard : ExcelBase<ExcelCharacterInitBlackboard> {
    RR_TABLE(CharacterInitBlackboard, "Level/character_init_blackboard.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(FixedText128, blackboardName, .variable = VariableRole::Declares);
    RR_COLUMN(FixedText128, type, .oneOf = kVariableTypeNames);
    RR_COLUMN(FixedText128, value);  // in the text form of its type
};

// A variable that a skill or an effect starts with.
struct ExcelSkillBlackboard : ExcelBase<ExcelSkillBlackboard> {
    RR_TABLE(SkillBlackboard, "Skill/skill_blackboard_common.csv", "Skill/skill_blackboard_monster.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(FixedText32, key, .variable = VariableRole::Declares);
    RR_COLUMN(FixedText32, type, .oneOf = kVariableTypeNames);
    RR_COLUMN(FixedText64, value);  // in the text form of its type
};

struct ExcelTriggerBlackboard : ExcelBase<ExcelTriggerBlackboard> {
    RR_TABLE(TriggerBlackboard, "Trigger/trigger_blackboard_vars.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(FixedText32, name, .variable = VariableRole::Declares);
    RR_COLUMN(FixedText32, type, .oneOf = kVariableTypeNames);
};

struct ExcelStateBlackboardVarList : ExcelBase<ExcelStateBlackboardVarList> {
    RR_TABLE(StateBlackboardVarList, "Character/character_state_blackboard_vars_heros.csv",
             "Character/character_state_blackboard_vars_monsters.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(FixedText32, name, .variable = VariableRole::Declares);
    RR_COLUMN(FixedText32, type, .oneOf = kVariableTypeNames);
};

// A unit's variable that bought goods change.
struct ExcelEntryBlackboardVarList : ExcelBase<ExcelEntryBlackboardVarList> {
    RR_TABLE(EntryBlackboardVarList, "Level/entry_blackboard_var_list.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(std::string, blackboardVarName, .variable = VariableRole::Declares);
};

}  // namespace rr
