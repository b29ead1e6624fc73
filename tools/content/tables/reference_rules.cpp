// References that a ColumnRule cannot state: they depend on another cell of the row, on a place in a list, or on how a
// number is written.
#include "content/tables/table_check.h"
#include "tables/csv.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/item_rows.h"
#include "tables/rows/shop_rows.h"

namespace rr {
namespace {

// Four independent rules, each of which walks one table and picks the table or file a cell must
// point to from something else in the same row. The length of a list, a condition number, a key or
// a quality decides which lookup is made, or whether there is one at all. The lookups go through
// the checker, which is given the row and the column, so that an error can be traced to its cell.
void KillAwardsArePairs(TableCheck& check) {
    for (const ExcelLevelSpawn& row : ExcelLevelSpawn::Rows()) {
        const std::pair<std::string_view, FixedList32<int>> awards[] = {
            {"awardID1", row.awardID1}, {"awardID2", row.awardID2}, {"awardID3", row.awardID3}};
        for (const auto& [column, award] : awards) {
            // An empty list is a row without this award and passes. One number, or three and more,
            // is an error.
            if (award.size() == 2) {
                check.RequireID(row, column, "ScenePropAward", award[0]);
            } else if (!award.empty()) {
                check.Error(row, column, "an award is a ScenePropAward id and a chance in per cent");
            }
        }
    }
}
RR_REGISTER_TABLE_RULE(KillAwardsArePairs);

void GoodsWaitForWhatExists(TableCheck& check) {
    constexpr int kAtOnce = 0;
    constexpr int kAfterGoods = 1;
    for (const ExcelLevelGoods& goods : ExcelLevelGoods::Rows()) {
        // Goods offered at once wait for nothing, so their conditionParam is not read.
        if (goods.condition == kAtOnce) continue;
        for (const int id : goods.conditionParam) {
            // Condition 1 waits for other goods. A condition that is neither 0 nor 1 has its ids
            // looked up in LevelSpawn.
            check.RequireID(goods, "conditionParam", goods.condition == kAfterGoods ? "LevelGoods" : "LevelSpawn", id);
        }
    }
}
RR_REGISTER_TABLE_RULE(GoodsWaitForWhatExists);

void EntriesNameSkillsOrAVariable(TableCheck& check) {
    for (const ExcelEntryList& entry : ExcelEntryList::Rows()) {
        if (entry.keyID == kEntryKeySpawnMinion) {
            // For this key the value is a list of skill ids written as text, so it is split and
            // each piece is parsed before the lookup. The keyID itself is then not looked up as a
            // variable.
            for (const auto skill : ListPieces(entry.value)) check.RequireID(entry, "value", "Skill", parse_int(skill));
        } else {
            check.RequireID(entry, "keyID", "EntryBlackboardVarList", entry.keyID);
        }
    }
}
RR_REGISTER_TABLE_RULE(EntriesNameSkillsOrAVariable);

void ItemIconsHaveAFrame(TableCheck& check) {
    for (const ExcelItemList& item : ExcelItemList::Rows()) {
        if (item.icon.empty()) continue;
        // The quality is padded to two digits: 3 asks for Frame_ItemFrame01_Color_03.png. A new
        // quality therefore needs its frame picture as well.
        check.RequireAsset(item, "quality",
                           fmt::format("Textures/Icons/ItemFrames/Frame_ItemFrame01_Color_{:02}.png", item.quality));
    }
}
RR_REGISTER_TABLE_RULE(ItemIconsHaveAFrame);

}  // namespace
}  // namespace rr
