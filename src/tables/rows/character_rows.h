// The tables that say what a character is: its model, its numbers and its parts.
#pragma once

#include "tables/excel_base.h"

namespace rr {

// A body that any number of LevelSpawn rows may wear.
struct ExcelCharacterList : ExcelBase<ExcelCharacterList> {
    RR_TABLE(CharacterList, "Character/character_list.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, nameID, .idOf = "Language");
    RR_COLUMN(int, descID, .idOf = "Language");
    RR_COLUMN(int, resIndex);
    RR_COLUMN(FixedText128, path, .asset = "Prefabs/Character/{folderName}/{path}.bytes", .required = true);
    RR_COLUMN(FixedText128, folderName);
    RR_COLUMN(int, deadAnimTime);  // milliseconds
    RR_COLUMN(float, radius);
    RR_COLUMN(float, height);
    RR_COLUMN(float, orcaRadius);  // the radius that crowd avoidance uses
    RR_COLUMN(float, scale);
    RR_COLUMN(int, disableORCA);       // 1 or more: neither avoids nor walks
    RR_COLUMN(float, obsAvoidWeight);  // of two agents, the one with the higher weight yields more
    RR_COLUMN(float, timeHorizon);     // seconds that avoidance looks ahead
};

// Every character that can be spawned. Its id is the "spawn id" by which all other data names it.
struct ExcelLevelSpawn : ExcelBase<ExcelLevelSpawn> {
    RR_TABLE(LevelSpawn, "Level/level_spawn_common.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, chaID, .idOf = "CharacterList", .required = true);
    RR_COLUMN(int, nameID, .idOf = "Language");
    RR_COLUMN(int, chaType, .range = {0, 7});  // CharacterType
    RR_COLUMN(int, camp, .range = {0, 2});     // CharacterCamp
    RR_COLUMN(int, moveSpeedMin);              // each character draws its speed between the two
    RR_COLUMN(int, moveSpeedMax);
    RR_COLUMN(int64_t, maxHP);
    RR_COLUMN(int64_t, attackDamage);
    RR_COLUMN(int, hitRate);
    RR_COLUMN(int64_t, criticalRate);
    RR_COLUMN(int64_t, criticalDamage);
    RR_COLUMN(int64_t, damageReduction);
    RR_COLUMN(FixedList32<int>, awardID1);  // a kill award: ScenePropAward id, then its chance
    RR_COLUMN(FixedList32<int>, awardID2);
    RR_COLUMN(FixedList32<int>, awardID3);
    RR_COLUMN(FixedList64<int>, skillIDs, .idOf = "Skill");
    RR_COLUMN(int, downSkillID, .idOf = "Skill");
    RR_COLUMN(FixedList32<int>, collideDamage);
    RR_COLUMN(int, fsmID);
    RR_COLUMN(int, defaultStateID);
    RR_COLUMN(int64_t, atkRange);
    RR_COLUMN(int64_t, cdTime);
    RR_COLUMN(float, reviveTime);  // seconds
    RR_COLUMN(FixedList32<float>, reviveRange);
    RR_COLUMN(FixedList64<int>, triggerIDs, .idOf = "TriggerList");
    RR_COLUMN(FixedList64<int>, defaultBlackboards, .idOf = "CharacterInitBlackboard");
    RR_COLUMN(FixedList32<int>, elementID);
    RR_COLUMN(FixedList32<int>, elementResistent, .sameLengthAs = "elementID");
    RR_COLUMN(int, hitFilterTag, .range = {0, 32});  // a bit number counted from 1; 0 is none
    RR_COLUMN(int, maxAggro);                        // how many enemies may target it at once; negative is no limit
};

// A boss that is spawned together with its parts.
struct ExcelMultiPartBoss : ExcelBase<ExcelMultiPartBoss> {
    RR_TABLE(MultiPartBoss, "Level/multi_part_boss.csv");
    RR_COLUMN(int, id, .idOf = "LevelSpawn", .required = true);
    RR_COLUMN(FixedList32<int>, partIDs, .idOf = "LevelSpawn");
    RR_COLUMN(FixedText64, slot1);  // the boss's slots at which the parts are placed
    RR_COLUMN(FixedText64, slot2);
    RR_COLUMN(FixedText64, slot3);
    RR_COLUMN(FixedText64, slot4);
    RR_COLUMN(int, shareHP);  // not 0: damage to a part is taken from the boss
};

// A figure that a screen shows.
struct ExcelGUICharacter : ExcelBase<ExcelGUICharacter> {
    RR_TABLE(GUICharacter, "Character/gui_character_list.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(std::string, path, .asset = "Prefabs/GUICharacters/{path}.prefab", .required = true);
    RR_COLUMN(float, offsetX);  // anchored position inside its parent
    RR_COLUMN(float, offsetY);
    RR_COLUMN(float, scale);
};

}  // namespace rr
