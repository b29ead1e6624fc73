// The questions that the game asks of its tables other than "the row with this id". Built once, when the tables have
// loaded; the lists point into the row stores.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace rr {

struct ExcelLevelChapter;
struct ExcelLevelRewardGroup;
struct ExcelLevelSpawnBatch;
struct ExcelLevelSpawnLv;
struct ExcelLevelStages;
struct ExcelRoleLevelUpList;
struct ExcelShopLvl;

// A table's rows grouped by one column. Rows that tie in a sorted group keep their load order.
template <class Row>
struct RowGroups {
    std::unordered_map<int, std::vector<const Row*>> groups;

    // Empty when no row has this key.
    std::span<const Row* const> Find(int key) const {
        const auto found = groups.find(key);
        return found == groups.end() ? std::span<const Row* const>() : found->second;
    }
};

struct IdMap {
    std::unordered_map<int, int> values;

    std::optional<int> Find(int id) const {
        const auto found = values.find(id);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
};

struct ExcelIndexReorganize {
    static const ExcelIndexReorganize& Instance();

    // Builds every index afresh. A chapter or stage that the chains reach twice is logged, and ends the work there.
    static void Reorganize();
    static void Clear();

    RowGroups<ExcelLevelSpawnBatch> levelIDToLevelSpawnBatch;  // ascending by wave
    RowGroups<ExcelLevelSpawnLv> groupIDToLevelSpawnLv;        // ascending by itemLevel
    RowGroups<ExcelLevelSpawnLv> qualityToLevelSpawnLv;        // in load order
    RowGroups<ExcelShopLvl> levelStageToShopLvl;               // ascending by levelTime
    RowGroups<ExcelRoleLevelUpList> spawnIDToRoleLvUp;         // ascending by level
    RowGroups<ExcelLevelStages> chapterIDToStages;             // ascending by id
    RowGroups<ExcelLevelChapter> chapterGroupIDToChapters;     // ascending by difficulty
    RowGroups<ExcelLevelRewardGroup> groupIDToRewardGroups;    // ascending by wave

    int firstChapterID = 0;    // of the normal chain; 0 is none
    int firstDifficultID = 0;  // of the difficult chain; 0 is none

    // Positions count from 0 in each chain. No stage has one unless both chains have a first chapter.
    IdMap levelIDToLevelIndex;
    IdMap chapterIDToChapterIndex;
    IdMap chapterIDToPreChapterID;
};

}  // namespace rr
