/*
 * Checks the lookups that ExcelIndexReorganize derives from the tables: rows grouped by a column,
 * and positions of stages and chapters along chains of chapters. The fixture puts rows through
 * TestTables and reads the maps of the singleton behind `index`, which are up to date after a Put
 * without a call to rebuild them. Only the last test calls Reorganize itself, to see the errors of
 * one single build.
 */
#include "tables/excel_index.h"

#include <gmock/gmock.h>

#include "support/test_tables.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/stage_rows.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

using namespace testing;

constexpr int kNormal = 1;
constexpr int kDifficult = 2;

template <class Row>
std::vector<int> IDs(std::span<const Row* const> rows) {
    std::vector<int> ids;
    for (const Row* row : rows) ids.push_back(row->id);
    return ids;
}

class ExcelIndex : public Test {
protected:
    // Leaves unlockType at its default, which lets the chapter open a chain; Later sets it to 1,
    // so its chapters are reached only through another's nextChapter.
    void First(int id, int difficulty, int next) {
        tables.Put(ExcelLevelChapter{.id = id, .nextChapter = next, .difficulty = difficulty});
    }
    void Later(int id, int next) { tables.Put(ExcelLevelChapter{.id = id, .nextChapter = next, .unlockType = 1}); }
    void Stage(int id, int chapter) { tables.Put(ExcelLevelStages{.id = id, .chapterID = chapter}); }

    TestTables tables;
    LogCapture log;
    const ExcelIndexReorganize& index = ExcelIndexReorganize::Instance();
};

TEST_F(ExcelIndex, GroupsAreSortedByTheirColumnAndOtherwiseKeepLoadOrder) {
    // Sorting gives 3, 4, 5, 7: IDs 3 and 4 share order 1 and stay as loaded, then come 5 with 2
    // and 7 with 3.
    for (const auto& [id, order] : {std::pair(7, 3), {3, 1}, {5, 2}, {4, 1}}) {
        tables.Put(ExcelLevelSpawnBatch{.id = id, .levelStageID = 1, .wave = order});
        tables.Put(ExcelLevelSpawnLv{.id = id, .quality = 2, .itemLevel = order});
        // The times are 1.5, 0.5, 1 and 0.5, so a comparison cut to whole numbers would take 7 and
        // 5 for equal and leave 7 in front.
        tables.Put(ExcelShopLvl{.id = id, .levelStageID = 1, .levelTime = order * 0.5f});
        tables.Put(ExcelRoleLevelUpList{.id = id, .spawnID = 1, .level = order});
        tables.Put(ExcelLevelChapter{.id = id, .chapterGroupID = 1, .difficulty = order});
        tables.Put(ExcelLevelRewardGroup{.id = id, .groupID = 1, .wave = order});
    }
    const auto sorted = ElementsAre(3, 4, 5, 7);
    EXPECT_THAT(IDs(index.levelIDToLevelSpawnBatch.Find(1)), sorted);
    // The rows leave their group column unset and therefore gather under key 0.
    EXPECT_THAT(IDs(index.groupIDToLevelSpawnLv.Find(0)), sorted);
    EXPECT_THAT(IDs(index.spawnIDToRoleLvUp.Find(1)), sorted);
    EXPECT_THAT(IDs(index.chapterGroupIDToChapters.Find(1)), sorted);
    EXPECT_THAT(IDs(index.groupIDToRewardGroups.Find(1)), sorted);
    EXPECT_THAT(IDs(index.levelStageToShopLvl.Find(1)), sorted);
    EXPECT_THAT(IDs(index.qualityToLevelSpawnLv.Find(2)), ElementsAre(7, 3, 5, 4));
    EXPECT_TRUE(index.qualityToLevelSpawnLv.Find(3).empty());
}

TEST_F(ExcelIndex, StagesGetPositionsOnceBothChainsHaveAFirstChapter) {
    First(9, kNormal, 0);
    First(1, kNormal, 2);
    Later(2, 3);
    Later(3, 99);
    for (const int stage : {102, 101, 301, 1101}) Stage(stage, stage / 100);
    // Chapter 9 was loaded before chapter 1 and also qualifies, so load order does not choose the
    // first chapter.
    EXPECT_EQ(index.firstChapterID, 1);
    // Chapters are already numbered, but stages wait for a difficult chain. Chapter 3 points to
    // 99, which has no row, and the chain simply ends there.
    EXPECT_THAT(index.levelIDToLevelIndex.values, IsEmpty());
    EXPECT_THAT(index.chapterIDToChapterIndex.values, UnorderedElementsAre(Pair(1, 0), Pair(2, 1), Pair(3, 2)));
    EXPECT_THAT(index.chapterIDToPreChapterID.values, UnorderedElementsAre(Pair(2, 1), Pair(3, 2)));

    First(11, kDifficult, 0);
    First(12, kNormal, 0);
    EXPECT_EQ(std::pair(index.firstChapterID, index.firstDifficultID), std::pair(1, 11));
    // Positions run on through a chain and skip chapter 2, which has no stages: 101 and 102 get 0
    // and 1, 301 gets 2. The difficult chain starts again at 0.
    EXPECT_THAT(index.levelIDToLevelIndex.values,
                UnorderedElementsAre(Pair(101, 0), Pair(102, 1), Pair(301, 2), Pair(1101, 0)));
    EXPECT_EQ(index.chapterIDToChapterIndex.Find(11), 0);
}

TEST_F(ExcelIndex, ALoopOrASharedChapterIsLoggedAndTheLaterIndicesAreNotBuilt) {
    // The chains are 1, 2, 1 in the first case; in the others 1, 2 and 11, 2 meet in chapter 2.
    // Once that chapter has a stage, the stage is what gets reported.
    const struct {
        int afterSecond;
        int afterDifficult;
        bool hasStage;
        std::string error;
    } cases[] = {{1, 0, false, "chapter 1 twice"}, {0, 2, false, "chapter 2 twice"}, {0, 2, true, "stage 201 twice"}};

    tables.Put(ExcelLevelRewardGroup{.id = 1, .groupID = 1});
    for (const auto& [afterSecond, afterDifficult, hasStage, error] : cases) {
        First(1, kNormal, 2);
        Later(2, afterSecond);
        First(11, kDifficult, afterDifficult);
        if (hasStage) Stage(201, 2);
        // Drops what was logged while the rows were being put, so the one error below comes from
        // Reorganize alone.
        log.Take();

        ExcelIndexReorganize::Reorganize();
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(error)));
        // The reward group has a row, yet its lookup is empty because the build stopped at the
        // chains.
        EXPECT_TRUE(index.groupIDToRewardGroups.Find(1).empty());
    }
}

}  // namespace
}  // namespace rr
