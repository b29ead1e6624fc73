// The tables of skills, their event nodes and the effects they create.
//
// A parameter is a pair of columns: the blackboard variable of that name when the blackboard holds one, else the
// literal beside it.
#pragma once

#include "tables/excel_base.h"

namespace rr {

struct ExcelSkill : ExcelBase<ExcelSkill> {
    RR_TABLE(Skill, "Skill/skill_common.csv", "Skill/skill_monster.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, nameID, .idOf = "Language");
    RR_COLUMN(int, descriptID, .idOf = "Language");
    RR_COLUMN(FixedText128, remarks);
    RR_COLUMN(FixedText128, icon, .asset = "Textures/Icons/{icon}.png");
    RR_COLUMN(FixedText32, durationName, .variable = VariableRole::Names);
    RR_COLUMN(int, duration);
    RR_COLUMN(FixedText32, cdName, .variable = VariableRole::Names);
    RR_COLUMN(int, cd);
    RR_COLUMN(FixedList512<int>, eventIDs, .idOf = "SkillEvent");
    RR_COLUMN(int, skillType);
    RR_COLUMN(float, castDist);
    RR_COLUMN(FixedList128<int>, blackboardVars, .idOf = "SkillBlackboard");
    RR_COLUMN(int, skillTrait);  // SkillTraitType
    RR_COLUMN(float, preCD);     // the cooldown that the AI starts with
    RR_COLUMN(FixedText32, tlName, .variable = VariableRole::Names);
    RR_COLUMN(int, tlValue);
};

// An event node of a skill or an effect. Its kind decides what the numbered parameters mean.
struct ExcelSkillEvent : ExcelBase<ExcelSkillEvent> {
    RR_TABLE(SkillEvent, "Skill/skill_event_common.csv", "Skill/skill_event_monster.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(FixedText128, name);
    RR_COLUMN(int, triggerType, .range = {0, 5});  // SkillEventTriggerType
    RR_COLUMN(FixedText32, triggerIntName1, .variable = VariableRole::Names);
    RR_COLUMN(int, triggerIntParam1);
    RR_COLUMN(FixedText32, triggerIntName2, .variable = VariableRole::Names);
    RR_COLUMN(int, triggerIntParam2);
    RR_COLUMN(FixedText32, triggerIntName3, .variable = VariableRole::Names);
    RR_COLUMN(int, triggerIntParam3);
    RR_COLUMN(FixedText32, activeName, .variable = VariableRole::Names);
    RR_COLUMN(int, activeValue);
    RR_COLUMN(int, eventType);  // SkillEventType
    RR_COLUMN(int, eventIntParams1);
    RR_COLUMN(int, eventIntParams2);
    RR_COLUMN(int, eventIntParams3);
    RR_COLUMN(int, eventIntParams4);
    RR_COLUMN(int, eventIntParams5);
    RR_COLUMN(int, eventIntParams6);
    RR_COLUMN(int, eventIntParams7);
    RR_COLUMN(int, eventIntParams8);
    RR_COLUMN(int, eventIntParams9);
    RR_COLUMN(int64_t, eventLongParam1);
    RR_COLUMN(FixedText128, eventStringParam);
    RR_COLUMN(FixedText32, eventIntName1, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, eventIntName2, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, eventIntName3, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, eventIntName4, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, eventIntName5, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, eventIntName6, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, eventIntName7, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, eventIntName8, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, eventIntName9, .variable = VariableRole::Names);
    RR_COLUMN(FixedText128, eventLongName1, .variable = VariableRole::Names);
    RR_COLUMN(FixedText32, eventStringName, .variable = VariableRole::Names);
};

// A projectile, flash or other effect, which may run event nodes of its own.
struct ExcelSpecialEffects : ExcelBase<ExcelSpecialEffects> {
    RR_TABLE(SpecialEffects, "Skill/special_effects_common.csv", "Skill/special_effects_monster.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, nameID, .idOf = "Language");
    RR_COLUMN(FixedText128, remark);
    RR_COLUMN(FixedText32, pathName, .variable = VariableRole::Names);
    RR_COLUMN(FixedText128, path, .asset = "Prefabs/SFX/{path}.bytes");  // empty: nothing is drawn
    RR_COLUMN(FixedText128, durationName, .variable = VariableRole::Names);
    RR_COLUMN(int, duration);
    RR_COLUMN(FixedText128, sizeName, .variable = VariableRole::Names);
    RR_COLUMN(int, size);
    RR_COLUMN(FixedText128, scaleName, .variable = VariableRole::Names);
    RR_COLUMN(float, scale);
    RR_COLUMN(int, initPos, .range = {0, 5});  // SFXInitPosType
    RR_COLUMN(FixedText128, initPosSlot);
    RR_COLUMN(float, yOffset);
    RR_COLUMN(int, initDir, .range = {0, 6});  // SFXInitDirType
    RR_COLUMN(FixedText128, initDirSlot);
    RR_COLUMN(int, moveType, .range = {0, 9});  // SFXMoveType
    RR_COLUMN(FixedText32, moveName1, .variable = VariableRole::Names);
    RR_COLUMN(int, moveParam1);
    RR_COLUMN(FixedText32, moveName2, .variable = VariableRole::Names);
    RR_COLUMN(int, moveParam2);
    RR_COLUMN(FixedText32, moveName3, .variable = VariableRole::Names);
    RR_COLUMN(int, moveParam3);
    RR_COLUMN(FixedText32, moveName4, .variable = VariableRole::Names);
    RR_COLUMN(int, moveParam4);
    RR_COLUMN(FixedText128, moveParamStr);
    RR_COLUMN(std::vector<int>, eventIDs, .idOf = "SkillEvent");
    RR_COLUMN(int, trait);  // bit n stands for ChildObjectTrait value n
    RR_COLUMN(std::vector<int>, blackboardVars, .idOf = "SkillBlackboard");
};

}  // namespace rr
