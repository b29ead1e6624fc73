// What the lobby's screens ask about chapters and stages, and about how far the player has come through them.
#pragma once

#include <optional>
#include <string>

#include "tables/rows/stage_rows.h"

namespace rr {

// The last unlocked stage of each difficulty; 0 where there is none.
struct Frontier {
    int lastNormalLevelID = 0;
    int lastDifficultLevelID = 0;

    int Of(const ExcelLevelChapter& chapter) const {
        return chapter.difficulty == static_cast<int>(ChapterDifficulty::Difficult) ? lastDifficultLevelID
                                                                                    : lastNormalLevelID;
    }
};

struct UnlockedStage {
    const ExcelLevelStages* stage = nullptr;  // null when there is none, or after a logged error
    bool allLocked = false;
};

namespace Campaign {

inline constexpr std::string_view kLockedTip = "请先通过前置关卡";

// Null when the chain has no such start, or after a logged error.
const ExcelLevelChapter* FindLastUnlockedChapter(int firstChapterID);
UnlockedStage FindLastUnlockedLevelStages(const ExcelLevelChapter& chapter);
// The stage whose first win opens the chapter.
std::optional<int> UnlockingStageID(const ExcelLevelChapter& chapter);

// Its place along its difficulty, from 0. Nothing, with a logged error, when no chain reaches it.
std::optional<int> LevelIndexOf(const ExcelLevelStages& stage);

std::string ChapterName(const ExcelLevelChapter& chapter);
// "普通 0-1": chapters count from 0, and stages from 1 along the whole difficulty.
std::string StageLabel(const ExcelLevelChapter& chapter, int chapterIndex, int levelIndex);
std::string LevelConfigPath(const ExcelLevelStages& stage);

}  // namespace Campaign

}  // namespace rr
