// The game's two trees of badges: units that can be levelled up, and stage chests that wait to be opened.
#pragma once

#include <string>

namespace GameProfile {
class RoleInfo;
}

namespace rr {

struct ExcelLevelStages;

namespace AlertPaths {

inline constexpr const char* kLevelUp = "ChaBuilding/LevelUp";
inline constexpr const char* kChapterAwards = "ChapterAwards";

std::string Role(int spawnID);
std::string Chapter(int chapterID);
std::string Stage(const ExcelLevelStages& stage);

}  // namespace AlertPaths

// Each does nothing while there is no badge system.
namespace AlertCallbackRegister {

void InitializeTrees();
// The badge keeps reading the record.
void InitializeRole(const GameProfile::RoleInfo& role);

}  // namespace AlertCallbackRegister

}  // namespace rr
