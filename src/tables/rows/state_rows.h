// The tables of character states (buffs, debuffs and system states) and their effects.
//
// A parameter is a pair of columns: the blackboard variable of that name when the blackboard holds one, else the
// literal beside it.
#pragma once

#include "tables/excel_base.h"

namespace rr {

struct ExcelStateGroup : ExcelBase<ExcelStateGroup> {
    RR_TABLE(StateGroup, "Character/character_state_group_heros.csv", "Character/character_state_group_monsters.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(FixedText32, stateName);
    RR_COLUMN(std::vector<int>, stateEffectIDs, .idOf = "StateEffect");
    RR_COLUMN(FixedText32, durationName, .variable = VariableRole::Names);  // in seconds, on the source's blackboard
    RR_COLUMN(int, duration);                                               // milliseconds
    RR_COLUMN(int, type, .range = {0, 2});                                  // StateType
    RR_COLUMN(int, mutexID);                      // states with the same one exclude each other; negative: none
    RR_COLUMN(int, mutexScope, .range = {0, 1});  // StateMutexScope
    RR_COLUMN(int, mutexPriority);
    RR_COLUMN(int, mutexNextID, .idOf = "StateGroup");  // what a clash of equal priority turns into
    RR_COLUMN(int, overlay);  // negative: always added; 0: the exclusion test decides; n: at most n stacks
    RR_COLUMN(FixedList64<int>, blackboardVars, .idOf = "StateBlackboardVarList");
};

// One effect of a state. Its kind decides what the numbered parameters mean.
struct ExcelStateEffect : ExcelBase<ExcelStateEffect> {
    RR_TABLE(StateEffect, "Character/character_state_effect_heros.csv",
             "Character/character_state_effect_monsters.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(FixedText32, stateEffectName);
    RR_COLUMN(int, type, .range = {0, 21});  // CharacterStateEffectType
    RR_COLUMN(FixedText32, dataName1, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, dataName2, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, dataName3, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, dataName4, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, dataName5, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, dataName6, .variable = VariableRole::Names);
    RR_COLUMN(int, dataInt1);
    RR_COLUMN(int, dataInt2);
    RR_COLUMN(int, dataInt3);
    RR_COLUMN(int, dataInt4);
    RR_COLUMN(int, dataInt5);
    RR_COLUMN(int, dataInt6);
    RR_COLUMN(FixedText128, dataString);
};

// A set of prohibitions; a value above 0 sets the flag.
struct ExcelForbidFlagList : ExcelBase<ExcelForbidFlagList> {
    RR_TABLE(ForbidFlagList, "Character/forbid_flag_list.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, forbidMove);
    RR_COLUMN(int, forbidSelect);
    RR_COLUMN(int, forbidSkill);
    RR_COLUMN(int, forbidHurt);
    RR_COLUMN(int, forbidSelectedBySameCamp);
    RR_COLUMN(int, forbidSelectedByDiffCamp);
    RR_COLUMN(int, forbidBeAITarget);
};

}  // namespace rr
