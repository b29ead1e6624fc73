// Rules for chapters and stages: what the lobby needs in order to show every stage and start it.
#include <set>

#include "content/tables/table_check.h"
#include "engine/core/fixed_text.h"
#include "tables/excel_index.h"
#include "tables/rows/stage_rows.h"

namespace rr {
namespace {

// The lobby hands the whole path to the level in a FixedText64.
constexpr size_t kMaxLevelConfigName =
    FixedText64::kCapacity - std::string_view("Assets/Bundles/Settings/Levels/.asset").size();
// The fixed parts of the path take 37 bytes, so 24 stands for a capacity of 61. Compilation stops
// when a change to either alters what is left for the name.
static_assert(kMaxLevelConfigName == 24);

// Follows nextChapter until it names no row, adding each chapter to `reached`. With 1 -> 2 -> 3 ->
// 2, the second insert of 2 fails and chapter 3 gets the error; without that test the loop would
// never end.
void WalkChain(TableCheck& check, int firstID, ChapterDifficulty difficulty, std::set<int>& reached) {
    const ExcelLevelChapter* chapter = ExcelLevelChapter::Find(firstID);
    if (!chapter) {
        return check.TableError<ExcelLevelChapter>(fmt::format(
            "no chapter of difficulty {} has unlockType 0, so the lobby shows no stage", static_cast<int>(difficulty)));
    }
    reached.insert(chapter->id);
    while (const ExcelLevelChapter* next = ExcelLevelChapter::Find(chapter->nextChapter)) {
        // Tested before the insert, so that a chapter of the other difficulty is not marked as
        // reached by this chain.
        if (ChapterDifficulty{next->difficulty} != difficulty) {
            return check.Error(*chapter, "nextChapter", fmt::format("chapter {} has another difficulty", next->id));
        }
        if (!reached.insert(next->id).second) {
            return check.Error(*chapter, "nextChapter", fmt::format("the chain comes back to chapter {}", next->id));
        }
        chapter = next;
    }
}

void ChaptersFormTwoChains(TableCheck& check) {
    if (ExcelLevelChapter::IsEmpty()) return;  // and so there is no stage to hide
    std::set<int> reached;
    WalkChain(check, ExcelIndexReorganize::Instance().firstChapterID, ChapterDifficulty::Normal, reached);
    WalkChain(check, ExcelIndexReorganize::Instance().firstDifficultID, ChapterDifficulty::Difficult, reached);
    // A walk that stops at an error leaves the chapters behind it unreached, so one broken link
    // can bring further errors here.
    for (const ExcelLevelChapter& chapter : ExcelLevelChapter::Rows()) {
        if (!reached.contains(chapter.id)) check.Error(chapter, "id", "neither chain reaches this chapter");
    }
}
RR_REGISTER_TABLE_RULE(ChaptersFormTwoChains);

template <class Row>
void UnlockNamesAStage(TableCheck& check) {
    // Only the first parameter is looked up. An empty unlockParams is passed on as ID 0, since
    // front() needs an element.
    for (const Row& row : Row::Rows()) {
        if (ChapterUnlockType{row.unlockType} != ChapterUnlockType::CompleteLevel) continue;
        check.RequireID(row, "unlockParams", "LevelStages", row.unlockParams.empty() ? 0 : row.unlockParams.front());
    }
}
RR_REGISTER_TABLE_RULE(UnlockNamesAStage<ExcelLevelChapter>);
RR_REGISTER_TABLE_RULE(UnlockNamesAStage<ExcelLevelStages>);

void StagesCanStartAndPay(TableCheck& check) {
    std::set<int> rewardGroups;
    for (const ExcelLevelRewardGroup& reward : ExcelLevelRewardGroup::Rows()) rewardGroups.insert(reward.groupID);

    for (const ExcelLevelStages& stage : ExcelLevelStages::Rows()) {
        // The limit is inclusive and counts bytes, not characters: 24 pass, 25 do not.
        if (stage.levelConfig.size() > kMaxLevelConfigName) {
            check.Error(stage, "levelConfig", fmt::format("the name is longer than {} bytes", kMaxLevelConfigName));
        }
        // A group of 0 is exempt, so a stage may go without an award.
        if (stage.awardGroupID != 0 && !rewardGroups.contains(stage.awardGroupID)) {
            check.Error(stage, "awardGroupID", fmt::format("LevelRewardGroup has no group {}", stage.awardGroupID));
        }
    }
}
RR_REGISTER_TABLE_RULE(StagesCanStartAndPay);

}  // namespace
}  // namespace rr
