// What the roster and a unit's details both need to know of a role: a unit that is unlocked and levelled in the lobby.
#pragma once

#include <span>
#include <string>

#include "engine/math/vector.h"
#include "tables/rows/unit_rows.h"

namespace rr {

enum class RoleState { Owned = 1, ToPurchase = 2, Locked = 3, MaxLevel = 4 };
enum class RoleType { Normal = 0, Mythic = 1 };

namespace Roles {

struct Level {
    const ExcelRoleLevelUpList* row = nullptr;   // null when no row reaches the level
    const ExcelRoleLevelUpList* next = nullptr;  // null after the last
};

// Ascending by level.
std::span<const ExcelRoleLevelUpList* const> LevelRows(int spawnID);
// The first row of at least that level; nothing above the last row's level.
Level GetExcelRoleLevelUpList(int spawnID, int level);
bool IsAtMaxLevel(int spawnID, int level);

// The picture of what levels a unit up from this row. Empty when the row names no item.
std::string MaterialIcon(const ExcelRoleLevelUpList& row);
// Red when the player has less than the cost.
Color CostColor(int held, int cost);

}  // namespace Roles

}  // namespace rr
