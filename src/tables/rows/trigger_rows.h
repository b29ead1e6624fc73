// The tables of triggers. A condition's or an action's kind decides what its numbered parameters mean.
//
// A parameter is a pair of columns: the blackboard variable of that name when the blackboard holds one, else the
// literal beside it.
#pragma once

#include "tables/excel_base.h"

namespace rr {

// Each trigger row joins a timing to two lists of ids: conditions that gate it and actions that it
// runs. The ids point at rows of the two tables below, so several triggers can share one condition
// or action row, and editing such a row changes every trigger that lists it. A kind column in
// those rows selects how their numbered name and integer columns are read.
struct ExcelTriggerList : ExcelBase<ExcelTriggerList> {
    RR_TABLE(TriggerList, "Trigger/trigger_list_heros.csv", "Trigger/trigger_list_monsters.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(FixedText64, triggerName);
    // The range covers 13 timings, 0 to 12, so a timing numbered 13 has to widen it too.
    RR_COLUMN(int, triggerTiming, .range = {0, 12});                         // TriggerTimingType
    RR_COLUMN(FixedList128<int>, conditionIDs, .idOf = "TriggerCondition");  // all must hold
    RR_COLUMN(FixedList128<int>, actionIDs, .idOf = "TriggerAction");        // run in this order
    // The referenced rows declare a name and a type but have no value column, unlike those of
    // SkillBlackboard.
    RR_COLUMN(FixedList64<int>, bKeys, .idOf = "TriggerBlackboard");
};

struct ExcelTriggerCondition : ExcelBase<ExcelTriggerCondition> {
    RR_TABLE(TriggerCondition, "Trigger/trigger_condition_heros.csv", "Trigger/trigger_condition_monster.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, triggerType, .range = {0, 9});  // TriggerConditionType
    // Pairs go by number: triggerDataName3 belongs with triggerDataInt3. A name here refers to a
    // variable and does not declare one.
    RR_COLUMN(FixedText32, triggerDataName1, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, triggerDataName2, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, triggerDataName3, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, triggerDataName4, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, triggerDataName5, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, triggerDataName6, .variable = VariableRole::Names);
    // The literals are whole numbers; the row has no column for a fractional or text literal.
    RR_COLUMN(int, triggerDataInt1);
    RR_COLUMN(int, triggerDataInt2);
    RR_COLUMN(int, triggerDataInt3);
    RR_COLUMN(int, triggerDataInt4);
    RR_COLUMN(int, triggerDataInt5);
    RR_COLUMN(int, triggerDataInt6);
};

struct ExcelTriggerAction : ExcelBase<ExcelTriggerAction> {
    RR_TABLE(TriggerAction, "Trigger/trigger_action_heros.csv", "Trigger/trigger_action_monster.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(FixedText32, actionName);
    RR_COLUMN(int, actionType, .range = {0, 8});  // TriggerActionType
    // Nine pairs here against a condition's six, matched the same way: actionDataName9 falls back
    // to actionDataInt9.
    RR_COLUMN(FixedText32, actionDataName1, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, actionDataName2, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, actionDataName3, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, actionDataName4, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, actionDataName5, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, actionDataName6, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, actionDataName7, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, actionDataName8, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, actionDataName9, .variable = VariableRole::Names);
    RR_COLUMN(int, actionDataInt1);
    RR_COLUMN(int, actionDataInt2);
    RR_COLUMN(int, actionDataInt3);
    RR_COLUMN(int, actionDataInt4);
    RR_COLUMN(int, actionDataInt5);
    RR_COLUMN(int, actionDataInt6);
    RR_COLUMN(int, actionDataInt7);
    RR_COLUMN(int, actionDataInt8);
    RR_COLUMN(int, actionDataInt9);
};

}  // namespace rr
