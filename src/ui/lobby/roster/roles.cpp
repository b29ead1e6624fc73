/*
 * Answers what a unit's level-up rows say about a level, and how a cost is shown. Both level
 * lookups go through LevelRows and rely on its ascending order.
 */
#include "ui/lobby/roster/roles.h"

#include "tables/excel_index.h"
#include "tables/rows/item_rows.h"
#include "ui/widgets/pictures.h"

namespace rr {

std::span<const ExcelRoleLevelUpList* const> Roles::LevelRows(int spawnID) {
    return ExcelIndexReorganize::Instance().spawnIDToRoleLvUp.Find(spawnID);
}

Roles::Level Roles::GetExcelRoleLevelUpList(int spawnID, int level) {
    const auto rows = LevelRows(spawnID);
    // With rows for levels 1, 2 and 3, level 0 or 1 gives rows 1 and 2, level 3 gives row 3
    // without a next, and level 4 gives two nulls.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->level >= level) return {rows[i], i + 1 < rows.size() ? rows[i + 1] : nullptr};
    }
    return {};
}

bool Roles::IsAtMaxLevel(int spawnID, int level) {
    const auto rows = LevelRows(spawnID);
    // The empty check guards back(); a unit without rows is never at its maximum.
    return !rows.empty() && level >= rows.back()->level;
}

std::string Roles::MaterialIcon(const ExcelRoleLevelUpList& row) {
    const ExcelItemList* item = ExcelItemList::Find(row.itemID);
    return item ? Pictures::ItemIcon(item->icon) : "";
}

Color Roles::CostColor(int held, int cost) { return held < cost ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1}; }

}  // namespace rr
