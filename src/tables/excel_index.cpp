/*
 * Builds lookup indices over the loaded stage, shop and unit tables, kept in one process-wide
 * object. Reorganize first groups rows by a column, then walks the two chapter chains, Normal and
 * Difficult, from their first chapters along nextChapter to number stages and chapters. The groups
 * hold pointers to the tables' own rows, so the tables must be loaded first and the indices
 * rebuilt if rows are removed.
 */
#include "tables/excel_index.h"

#include <algorithm>

#include "engine/core/log.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/stage_rows.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

ExcelIndexReorganize indices;

template <class Row>
RowGroups<Row> GroupBy(int Row::*group) {
    RowGroups<Row> index;
    for (const Row& row : Row::Rows()) index.groups[row.*group].push_back(&row);
    return index;
}

template <class Row, class Value>
RowGroups<Row> GroupBy(int Row::*group, Value Row::*order) {
    RowGroups<Row> index = GroupBy(group);
    // Stable, so rows of equal order stay in load order.
    for (auto& [key, rows] : index.groups) std::ranges::stable_sort(rows, {}, order);
    return index;
}

// The first value stays when an id comes again. The false result makes the callers stop, which is
// also what ends a chain that loops back on itself.
bool AddOnce(IdMap& map, std::string_view what, int id, int value) {
    const bool added = map.values.emplace(id, value).second;
    if (!added) LogError("[ExcelIndexReorganize.Reorganize] The chapter chains reach {} {} twice", what, id);
    return added;
}

// Null when nextChapter names no row, which is how a chain ends.
const ExcelLevelChapter* NextOf(const ExcelLevelChapter& chapter) {
    return ExcelLevelChapter::Find(chapter.nextChapter);
}

void FindFirstChapters() {
    for (const ExcelLevelChapter& chapter : ExcelLevelChapter::Rows()) {
        if (ChapterUnlockType{chapter.unlockType} != ChapterUnlockType::Default) continue;
        const ChapterDifficulty difficulty{chapter.difficulty};
        if (difficulty == ChapterDifficulty::Normal) indices.firstChapterID = chapter.id;
        if (difficulty == ChapterDifficulty::Difficult) indices.firstDifficultID = chapter.id;
        if (indices.firstChapterID != 0 && indices.firstDifficultID != 0) return;
    }
}

// Positions run on across chapters and start at 0 for each chain: if the first chapter has 3
// stages, the second one's stages start at 3.
bool NumberStages(int firstChapterID) {
    IdMap visited;
    int position = 0;
    for (auto* chapter = ExcelLevelChapter::Find(firstChapterID); chapter; chapter = NextOf(*chapter)) {
        // Chapters need a check of their own, because a loop of chapters without stages would
        // never repeat a stage id and so never end.
        if (!AddOnce(visited, "chapter", chapter->id, 0)) return false;
        for (const ExcelLevelStages* stage : indices.chapterIDToStages.Find(chapter->id)) {
            if (!AddOnce(indices.levelIDToLevelIndex, "stage", stage->id, position++)) return false;
        }
    }
    return true;
}

// Both chains fill the same maps, so a chapter reached by both is refused. A chain 1, 2, 3 records
// 1 as the predecessor of 2 and 2 as that of 3; chapter 1 gets none.
bool NumberChapters(int firstChapterID) {
    int position = 0;
    for (auto* chapter = ExcelLevelChapter::Find(firstChapterID); chapter; chapter = NextOf(*chapter)) {
        if (!AddOnce(indices.chapterIDToChapterIndex, "chapter", chapter->id, position++)) return false;
        const ExcelLevelChapter* next = NextOf(*chapter);
        if (next && !AddOnce(indices.chapterIDToPreChapterID, "chapter", next->id, chapter->id)) return false;
    }
    return true;
}

bool ReorganizeLevelIndices() {
    FindFirstChapters();
    // A missing first chapter is no failure, but it leaves the stages of both chains unnumbered.
    if (indices.firstChapterID == 0 || indices.firstDifficultID == 0) return true;
    return NumberStages(indices.firstChapterID) && NumberStages(indices.firstDifficultID);
}

bool ReorganizeChapterIndex() {
    return NumberChapters(indices.firstChapterID) && NumberChapters(indices.firstDifficultID);
}

}  // namespace

const ExcelIndexReorganize& ExcelIndexReorganize::Instance() { return indices; }

void ExcelIndexReorganize::Clear() { indices = {}; }

void ExcelIndexReorganize::Reorganize() {
    // Entries from an earlier run would make AddOnce report every id as reached twice.
    Clear();
    indices.levelIDToLevelSpawnBatch = GroupBy(&ExcelLevelSpawnBatch::levelStageID, &ExcelLevelSpawnBatch::wave);
    indices.groupIDToLevelSpawnLv = GroupBy(&ExcelLevelSpawnLv::groupID, &ExcelLevelSpawnLv::itemLevel);
    indices.levelStageToShopLvl = GroupBy(&ExcelShopLvl::levelStageID, &ExcelShopLvl::levelTime);
    indices.spawnIDToRoleLvUp = GroupBy(&ExcelRoleLevelUpList::spawnID, &ExcelRoleLevelUpList::level);
    indices.qualityToLevelSpawnLv = GroupBy(&ExcelLevelSpawnLv::quality);
    indices.chapterIDToStages = GroupBy(&ExcelLevelStages::chapterID, &ExcelLevelStages::id);
    indices.chapterGroupIDToChapters = GroupBy(&ExcelLevelChapter::chapterGroupID, &ExcelLevelChapter::difficulty);
    // Needs chapterIDToStages, filled above. A failed chain ends the rebuild here, with the reward
    // groups still empty.
    if (!ReorganizeLevelIndices() || !ReorganizeChapterIndex()) return;
    indices.groupIDToRewardGroups = GroupBy(&ExcelLevelRewardGroup::groupID, &ExcelLevelRewardGroup::wave);
}

}  // namespace rr
