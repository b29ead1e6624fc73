// The tables of what is bought or picked up inside a level.
#pragma once

#include "tables/excel_base.h"

namespace rr {

// The `keyID` of an entry that adds its unit to the train, or gives it new skills, rather than change a variable.
inline constexpr int kEntryKeySpawnMinion = 10000;

// Goods of the shop and the slot machine.
struct ExcelLevelGoods : ExcelBase<ExcelLevelGoods> {
    RR_TABLE(LevelGoods, "Level/level_goods.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, nameID, .idOf = "Language");
    RR_COLUMN(std::string, icon, .asset = "Textures/Icons/{icon}.png");
    RR_COLUMN(int, description, .idOf = "Language");
    RR_COLUMN(std::vector<int>, levelStageIDs, .idOf = "LevelStages");
    RR_COLUMN(int, condition, .range = {0, 2});   // on sale 0: at once, 1: after goods, 2: after a unit
    RR_COLUMN(std::vector<int>, conditionParam);  // those goods ids or spawn ids
    RR_COLUMN(int, price);                        // gold
    RR_COLUMN(std::vector<int>, effects, .idOf = "EntryList");
    RR_COLUMN(std::vector<int>, nextGoods, .idOf = "LevelGoods");  // on sale once these are bought
    RR_COLUMN(int, weight);
};

// Goods that lock and unlock together.
struct ExcelLevelGoodsFilter : ExcelBase<ExcelLevelGoodsFilter> {
    RR_TABLE(LevelGoodsFilter, "Level/level_goods_filter.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(std::vector<int>, levelStageIDs, .idOf = "LevelStages");
    RR_COLUMN(std::vector<int>, goodsIDs, .idOf = "LevelGoods");
    RR_COLUMN(int, lockCount);    // the rest lock once this many are bought
    RR_COLUMN(int, unlockChaLv);  // the player's level that unlocks them again
};

// One effect of bought goods.
struct ExcelEntryList : ExcelBase<ExcelEntryList> {
    RR_TABLE(EntryList, "Level/entry_list.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(std::string, name);
    RR_COLUMN(int, belongSpawnID, .idOf = "LevelSpawn");
    RR_COLUMN(int, keyID);          // kEntryKeySpawnMinion, or the EntryBlackboardVarList id of the variable to change
    RR_COLUMN(std::string, value);  // the operand, or for a unit entry Skill ids joined by "*"
    RR_COLUMN(std::string, type);   // "int", "float" or "bool"
    RR_COLUMN(int, calcType);       // 1 add, 2 set, 3 multiply
};

// The odds of each quality in the unit offer.
struct ExcelShopLvl : ExcelBase<ExcelShopLvl> {
    RR_TABLE(ShopLvl, "Level/shop_lvl.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, levelStageID, .idOf = "LevelStages", .required = true);
    RR_COLUMN(float, levelTime);  // seconds; applies until the next row's time
    RR_COLUMN(int, weightLv1);
    RR_COLUMN(int, weightLv2);
    RR_COLUMN(int, weightLv3);
    RR_COLUMN(int, weightLv4);
};

// What a pickup gives.
struct ExcelScenePropAward : ExcelBase<ExcelScenePropAward> {
    RR_TABLE(ScenePropAward, "Level/scene_prop_award.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(FixedText128, path, .asset = "Prefabs/Props/{path}.bytes");
    RR_COLUMN(int, gem);
    RR_COLUMN(int, gold);
    RR_COLUMN(int, effectType, .range = {0, 3});  // ScenePropEffectType
    RR_COLUMN(int, targetType, .range = {0, 3});  // ScenePropTargetType
    RR_COLUMN(FixedList32<int>, effectParam);
    RR_COLUMN(int, triggerTextID, .idOf = "Language");
    RR_COLUMN(int, sfxID, .idOf = "SpecialEffects");
    RR_COLUMN(int, triggerSkillID, .idOf = "Skill");
    RR_COLUMN(int, treasureRate1);
    RR_COLUMN(int, treasureRate3);
    RR_COLUMN(int, treasureRate5);
};

}  // namespace rr
