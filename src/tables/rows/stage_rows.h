// The tables of the campaign: chapters, their stages, and what a stage sends and pays.
#pragma once

#include "tables/excel_base.h"

namespace rr {

// One pair of a chest's cell, which is written "[{1001,5},{1002,1}]".
struct Treasure {
    int itemID = 0;
    int count = 0;

    bool operator==(const Treasure&) const = default;
};

enum class ChapterDifficulty { Normal = 1, Difficult = 2 };

// Of stages as well as chapters. CompleteLevel waits for the stage `unlockParams[0]`.
enum class ChapterUnlockType { Default = 0, CompleteLevel = 1 };

struct ExcelLevelStages : ExcelBase<ExcelLevelStages> {
    RR_TABLE(LevelStages, "Level/level_stages.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, chapterID, .idOf = "LevelChapter", .required = true);
    RR_COLUMN(std::string, levelConfig, .asset = "Settings/Levels/{levelConfig}.asset", .required = true);
    RR_COLUMN(int, unlockType, .range = {0, 1});  // ChapterUnlockType
    RR_COLUMN(std::vector<int>, unlockParams);
    RR_COLUMN(int, enemyModel, .idOf = "GUICharacter");
    RR_COLUMN(std::vector<int>, enemyPreview, .idOf = "GUICharacter");
    RR_COLUMN(std::vector<int>, awardPreview, .idOf = "ItemList");
    RR_COLUMN(std::vector<Treasure>, treasure1, .idOf = "ItemList");
    RR_COLUMN(std::vector<Treasure>, treasure2, .idOf = "ItemList");
    RR_COLUMN(std::vector<Treasure>, treasure3, .idOf = "ItemList");
    RR_COLUMN(int, awardGroupID);  // a `groupID` of LevelRewardGroup
    RR_COLUMN(int, lockedItemID, .idOf = "ItemList");
};

// Chapters form one chain for each difficulty, starting at the one whose unlock type is Default.
struct ExcelLevelChapter : ExcelBase<ExcelLevelChapter> {
    RR_TABLE(LevelChapter, "Level/level_chapter.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, chapterGroupID);  // shared by the two difficulties of one chapter
    RR_COLUMN(int, chapterNameID, .idOf = "Language");
    RR_COLUMN(int, nextChapter, .idOf = "LevelChapter");
    RR_COLUMN(int, difficulty, .range = {1, 2});  // ChapterDifficulty
    RR_COLUMN(std::string, levelIcon, .asset = "Textures/Icons/StageIcons/{levelIcon}.png");
    RR_COLUMN(int, unlockType, .range = {0, 1});  // ChapterUnlockType
    RR_COLUMN(std::vector<int>, unlockParams);
};

// A group of characters that a stage spawns again and again.
struct ExcelLevelSpawnBatch : ExcelBase<ExcelLevelSpawnBatch> {
    RR_TABLE(LevelSpawnBatch, "Level/level_spawn_batch.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, levelStageID, .idOf = "LevelStages", .required = true);
    RR_COLUMN(float, startTime);     // seconds of level time
    RR_COLUMN(float, intervalTime);  // seconds
    RR_COLUMN(int, spawnTimes, .range = {.min = 1});
    RR_COLUMN(std::vector<int>, spawnID, .idOf = "LevelSpawn", .required = true);
    RR_COLUMN(std::vector<int>, spawnNum, .sameLengthAs = "spawnID");
    RR_COLUMN(int, camp, .range = {0, 2});  // CharacterCamp
    RR_COLUMN(int, markID);                 // the level's spawn marker
    RR_COLUMN(float, hpMultiple);
    RR_COLUMN(int, wave);  // becomes the level's current wave when the batch spawns
};

// What a won stage pays.
struct ExcelLevelRewardGroup : ExcelBase<ExcelLevelRewardGroup> {
    RR_TABLE(LevelRewardGroup, "Level/level_reward_group.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, groupID);
    RR_COLUMN(int, wave);  // paid when at least this wave was reached
    RR_COLUMN(std::vector<int>, fixedAwardIDs, .idOf = "ItemList");
    RR_COLUMN(std::vector<int>, awardCounts, .sameLengthAs = "fixedAwardIDs");
};

// Loaded, but read by nothing.
struct ExcelLevelExp : ExcelBase<ExcelLevelExp> {
    RR_TABLE(LevelExp, "Level/level_exp.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, levelStageID, .idOf = "LevelStages");
    RR_COLUMN(int, lv);
    RR_COLUMN(int, exp);
};

}  // namespace rr
