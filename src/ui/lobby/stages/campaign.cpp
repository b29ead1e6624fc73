/*
 * Works out how far the player has come through chapters and stages, from the tables and the
 * profile's completed levels. Chapters are followed as a chain through nextChapter, while the
 * stages of a chapter come as a list from the index. Faulty table rows are logged and give an
 * empty result, so callers have to check what they get. The remaining functions build names,
 * labels and asset paths from single rows.
 */
#include "ui/lobby/stages/campaign.h"

#include "engine/core/log.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_index.h"
#include "tables/localization_manager.h"

namespace rr {
namespace {

constexpr int kNormalPrefixText = 40013;
constexpr int kDifficultPrefixText = 40014;

bool IsCompleted(int stageID) { return GameProfileManager::Instance()->IsLevelCompleted(stageID); }

// Serves chapter and stage rows alike, as both keep unlockType as a number of the same enum.
bool WaitsForAStage(const auto& row) { return ChapterUnlockType{row.unlockType} == ChapterUnlockType::CompleteLevel; }

}  // namespace

// The first chapter counts as unlocked without a test. If chapters 1, 2 and 3 are chained, and the
// stage that 2 waits for is completed but the one for 3 isn't, the result is 2. Chapters with
// another unlock type are passed through.
const ExcelLevelChapter* Campaign::FindLastUnlockedChapter(int firstChapterID) {
    const ExcelLevelChapter* chapter = ExcelLevelChapter::Find(firstChapterID);
    if (!chapter) return nullptr;
    while (const ExcelLevelChapter* next = ExcelLevelChapter::Find(chapter->nextChapter)) {
        // This has to come before the next test, which reads the first parameter and needs one to
        // exist.
        if (WaitsForAStage(*next) && next->unlockParams.empty()) {
            LogError(
                "[UILobbyViewModel.OnEnterGUI] ExcelLevelChapter.unlockParams length is less than 1! Chapter ID: {}",
                next->id);
            return nullptr;
        }
        if (WaitsForAStage(*next) && !IsCompleted(next->unlockParams.front())) break;
        chapter = next;
    }
    return chapter;
}

UnlockedStage Campaign::FindLastUnlockedLevelStages(const ExcelLevelChapter& chapter) {
    const auto stages = ExcelIndexReorganize::Instance().chapterIDToStages.Find(chapter.id);
    if (stages.empty()) {
        LogError("[UILobbyViewModel.FindLastUnlockedLevelStages] Could not find stage list by chapter id: {}!",
                 chapter.id);
        return {};
    }
    // The loop doesn't stop at a locked stage, so the last one in list order that qualifies wins.
    const ExcelLevelStages* last = nullptr;
    for (const ExcelLevelStages* stage : stages) {
        if (ChapterUnlockType{stage->unlockType} == ChapterUnlockType::Default) last = stage;
        if (!WaitsForAStage(*stage)) continue;
        if (stage->unlockParams.empty()) {
            LogError("[UILobbyViewModel.OnEnterGUI] ExcelLevelStages.unlockParams length is less than 1! Level ID: {}",
                     stage->id);
            return {};
        }
        if (IsCompleted(stage->unlockParams.front())) last = stage;
    }
    // allLocked is true only when every row was read and none qualified; the error returns above
    // leave it false, which tells the two cases apart.
    return {.stage = last, .allLocked = !last};
}

std::optional<int> Campaign::UnlockingStageID(const ExcelLevelChapter& chapter) {
    if (!WaitsForAStage(chapter) || chapter.unlockParams.empty()) return std::nullopt;
    return chapter.unlockParams.front();
}

std::optional<int> Campaign::LevelIndexOf(const ExcelLevelStages& stage) {
    const auto index = ExcelIndexReorganize::Instance().levelIDToLevelIndex.Find(stage.id);
    if (!index)
        LogError("[UILobbyViewModel.RefreshCurrentChapter] Could not find stage index by stage id: {}!", stage.id);
    return index;
}

std::string Campaign::ChapterName(const ExcelLevelChapter& chapter) {
    return LocalizationManager::TryGetTextInUI(chapter.chapterNameID).value_or("");
}

std::string Campaign::StageLabel(const ExcelLevelChapter& chapter, int chapterIndex, int levelIndex) {
    const bool difficult = ChapterDifficulty{chapter.difficulty} == ChapterDifficulty::Difficult;
    const auto prefix = LocalizationManager::TryGetTextInUI(difficult ? kDifficultPrefixText : kNormalPrefixText);
    // Nothing is put between prefix and number, so a gap has to come from the prefix text. Chapter
    // index 2 and level index 14 end in "2-15".
    return fmt::format("{}{}-{}", prefix.value_or(""), chapterIndex, levelIndex + 1);
}

std::string Campaign::LevelConfigPath(const ExcelLevelStages& stage) {
    return fmt::format("Assets/Bundles/Settings/Levels/{}.asset", stage.levelConfig);
}

}  // namespace rr
