// The tables of the player's units: on the train, and as roles that are unlocked and levelled in the lobby.
#pragma once

#include "tables/excel_base.h"

namespace rr {

// A unit that can ride the train.
struct ExcelLevelSpawnLv : ExcelBase<ExcelLevelSpawnLv> {
    RR_TABLE(LevelSpawnLv, "Level/level_spawn_lv.csv");
    RR_COLUMN(int, id, .idOf = "LevelSpawn", .required = true);
    RR_COLUMN(int, quality, .range = {.min = 1});
    RR_COLUMN(int, itemLevel);  // its level within the group; -1 ends the group's chain
    RR_COLUMN(int, groupID);
    RR_COLUMN(int, weight);           // in the offer, among owned units of its quality
    RR_COLUMN(int, matchWeight);      // in the draw of a merge result
    RR_COLUMN(int, followTrainNode);  // not 0: turns with its carriage
    RR_COLUMN(FixedText64, icon, .asset = "Textures/Icons/{icon}.png");
    RR_COLUMN(int, nameID, .idOf = "Language");
    RR_COLUMN(int, descID, .idOf = "Language");
    RR_COLUMN(int, speedPct);        // train speed bonus, in thousandths
    RR_COLUMN(int, speedAddDamage);  // 1 or more: its attack grows with the train's speed
    RR_COLUMN(int, trainMaxLv);
    RR_COLUMN(int, progressWeight);  // its share in the myth screen's progress
};

// A mythic unit and the units it is made from.
struct ExcelLevelSpawnSummon : ExcelBase<ExcelLevelSpawnSummon> {
    RR_TABLE(LevelSpawnSummon, "Level/level_spawn_summon.csv");
    RR_COLUMN(int, mythSpawnID, .idOf = "LevelSpawn", .required = true);
    RR_COLUMN(std::vector<int>, compisiteIDs, .idOf = "LevelSpawn");

    Key GetPrimaryKey() const { return mythSpawnID; }
};

// A role that the player can own.
struct ExcelRoleInitList : ExcelBase<ExcelRoleInitList> {
    RR_TABLE(RoleInitList, "Role/role_init_list.csv");
    RR_COLUMN(int, spawnID, .idOf = "LevelSpawn", .required = true);
    RR_COLUMN(int, nameID, .idOf = "Language");
    RR_COLUMN(std::vector<int>, labelIDs, .idOf = "Language");
    RR_COLUMN(int, roleType, .range = {0, 1});  // 0 normal, 1 mythic
    RR_COLUMN(int, unlockType);                 // 0: owned from the start; 1: by the item `unlockParams[0]`
    RR_COLUMN(std::vector<int>, unlockParams);
    RR_COLUMN(int, buyByDiamond);  // 1 or more: can be bought
    RR_COLUMN(int, buyCondition);  // 0: always; 1: once the stage `buyParams[0]` is completed
    RR_COLUMN(std::vector<int>, buyParams);
    RR_COLUMN(int, price);  // diamonds

    Key GetPrimaryKey() const { return spawnID; }
};

// One level of a role.
struct ExcelRoleLevelUpList : ExcelBase<ExcelRoleLevelUpList> {
    RR_TABLE(RoleLevelUpList, "Role/role_level_up_list.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, spawnID, .idOf = "LevelSpawn", .required = true);
    RR_COLUMN(int, level);
    RR_COLUMN(int, itemID, .idOf = "ItemList");  // spent to level up
    RR_COLUMN(int, itemCount);
    RR_COLUMN(int, goldReq);
    RR_COLUMN(std::vector<int>, mainAtbTypes, .range = {0, 29});  // AtbType
    RR_COLUMN(std::vector<int>, mainAtbValues, .sameLengthAs = "mainAtbTypes");
    RR_COLUMN(std::vector<int>, otherAtbTypes, .range = {0, 29});
    RR_COLUMN(std::vector<int>, otherAtbValues, .sameLengthAs = "otherAtbTypes");
    RR_COLUMN(std::vector<int>, initBlackboardIDs, .idOf = "CharacterInitBlackboard");
    RR_COLUMN(int, unlockEntry);  // 1 or more: this level adds a line to the role's entries
    RR_COLUMN(int, entryDescID, .idOf = "Language");
    RR_COLUMN(int, displaySkillID, .idOf = "Skill");  // 0: show `additionSkillID`
    RR_COLUMN(int, additionSkillID, .idOf = "Skill");
};

}  // namespace rr
