/*
 * Gives the badge system its leaves: one for each unit the player owns and one for each stage of
 * each chapter, with a callback that reads the profile whenever the leaf is updated. The path
 * functions decide where a leaf hangs, and so which totals it counts towards. InitializeTrees
 * covers the units already owned, while InitializeRole also serves those added later.
 */
#include "progress/alert_callback_register.h"

#include <fmt/core.h>

#include "progress/Profile.pb.h"
#include "progress/alert_circle_system.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_index.h"
#include "tables/rows/stage_rows.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

// Only the materials count, not the gold.
int Callback_ChaBuildingLevelUp(const GameProfile::RoleInfo& role) {
    const auto rows = ExcelIndexReorganize::Instance().spawnIDToRoleLvUp.Find(static_cast<int>(role.id()));
    const int level = static_cast<int>(role.level());
    // At the level of the last row there is nothing left to buy. The test for no rows has to come
    // first, as back() needs one.
    if (rows.empty() || level >= rows.back()->level) return 0;

    // Finds the row whose level band holds the unit, which relies on rows in ascending level
    // order. With rows for levels 1, 2 and 3, a unit at level 2 stops at i = 1 and is priced by
    // that row.
    size_t i = 0;
    while (i + 1 < rows.size() && !(rows[i]->level <= level && level < rows[i + 1]->level)) ++i;
    return GameProfileManager::Instance()->GetItemCount(rows[i]->itemID) >= rows[i]->itemCount ? 1 : 0;
}

int Callback_ChapterAwards(int stageID) {
    const GameProfileManager* profile = GameProfileManager::Instance();
    return profile ? static_cast<int>(profile->GetOpeningAwardIndices(stageID).size()) : 0;
}

void InitializeTree_ChaBuildingLevelUp() {
    if (!GameProfileManager::IsValid()) return;
    for (const auto* role : GameProfileManager::Instance()->GetRoleInfos())
        AlertCallbackRegister::InitializeRole(*role);
}

void InitializeTree_ChapterAwards(AlertCircleSystem& badges) {
    for (const ExcelLevelChapter& chapter : ExcelLevelChapter::Rows()) {
        for (const ExcelLevelStages* stage : ExcelIndexReorganize::Instance().chapterIDToStages.Find(chapter.id)) {
            // Captures the id by value, because the callback outlives this loop.
            badges.InitNode(AlertPaths::Stage(*stage), [id = stage->id] { return Callback_ChapterAwards(id); });
        }
    }
}

}  // namespace

std::string AlertPaths::Role(int spawnID) { return fmt::format("{}/{}", kLevelUp, spawnID); }

std::string AlertPaths::Chapter(int chapterID) { return fmt::format("{}/{}", kChapterAwards, chapterID); }

std::string AlertPaths::Stage(const ExcelLevelStages& stage) {
    // Stage 201 of chapter 2 becomes "ChapterAwards/2/201", so its chests also count in the
    // chapter's node.
    return fmt::format("{}/{}", Chapter(stage.chapterID), stage.id);
}

void AlertCallbackRegister::InitializeTrees() {
    AlertCircleSystem* badges = AlertCircleSystem::Instance();
    if (!badges) return;
    InitializeTree_ChaBuildingLevelUp();
    InitializeTree_ChapterAwards(*badges);
}

void AlertCallbackRegister::InitializeRole(const GameProfile::RoleInfo& role) {
    AlertCircleSystem* badges = AlertCircleSystem::Instance();
    if (!badges) return;
    badges->InitNode(AlertPaths::Role(static_cast<int>(role.id())),
                     [&role] { return Callback_ChaBuildingLevelUp(role); });
}

}  // namespace rr
