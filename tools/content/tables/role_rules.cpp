// Rules for what the lobby's roster and quest screens read: a unit must be listed, sold once, and able to fight at
// every level.
#include <set>

#include "characters/attributes/atb_type.h"
#include "content/tables/table_check.h"
#include "tables/excel_index.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/language_rows.h"
#include "tables/rows/quest_rows.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

// Rules that follow a unit from the roster to its level rows, the item that unlocks it, the stage
// after which it is sold and the texts its screens show. They run independently and only report,
// but two of them use the same index from a unit's id to its level rows. The level rows matter
// most: they take the place of the unit's own attributes and skills, so whatever they leave out is
// lost to the unit.
constexpr int kUnlockedByItem = 1;
constexpr int kSoldAfterStage = 1;

// An empty list becomes id 0, so the caller can go on to its lookup without reading an element
// that is not there.
int FirstOrZero(const std::vector<int>& ids) { return ids.empty() ? 0 : ids.front(); }

void RolesAreListed(TableCheck& check) {
    for (const ExcelRoleInitList& role : ExcelRoleInitList::Rows()) {
        const bool hasLevels = !ExcelIndexReorganize::Instance().spawnIDToRoleLvUp.Find(role.spawnID).empty();
        // Both are needed: a unit with level rows but no LevelSpawnLv row is refused, and so is
        // the reverse.
        if (hasLevels && ExcelLevelSpawnLv::Find(role.spawnID)) continue;
        check.Error(role, "spawnID", "the roster lists no unit without LevelSpawnLv and RoleLevelUpList rows");
    }
}
RR_REGISTER_TABLE_RULE(RolesAreListed);

void RolesUnlockByWhatExists(TableCheck& check) {
    std::set<int> unlockItems;
    for (const ExcelRoleInitList& role : ExcelRoleInitList::Rows()) {
        if (role.unlockType == kUnlockedByItem) {
            const int itemID = FirstOrZero(role.unlockParams);
            check.RequireID(role, "unlockParams", "ItemList", itemID);
            // The insert fails when an earlier role already used the item, so the error falls on
            // the later row and the first one stays unmarked. Two roles with empty lists share id
            // 0 and count as a repeat too.
            if (!unlockItems.insert(itemID).second)
                check.Error(role, "unlockParams", "the item unlocks another unit too");
        } else if (role.buyByDiamond >= 1) {
            check.Error(role, "unlockType", "only a unit that an item unlocks can be bought");
        }
        // This is checked for every unlock type, as it stands outside the branches above.
        if (role.buyCondition == kSoldAfterStage) {
            check.RequireID(role, "buyParams", "LevelStages", FirstOrZero(role.buyParams));
        }
    }
}
RR_REGISTER_TABLE_RULE(RolesUnlockByWhatExists);

void LevelsReplaceTheWholeUnit(TableCheck& check) {
    using enum AtbType;
    for (const ExcelRoleLevelUpList& level : ExcelRoleLevelUpList::Rows()) {
        // Each missing type gives its own error, so one row can have up to three.
        for (const AtbType type : {BaseAttackDamage, BaseCDTime, BaseAttackRange}) {
            if (std::ranges::count(level.mainAtbTypes, static_cast<int>(type)) > 0) continue;
            check.Error(level, "mainAtbTypes",
                        fmt::format("{} ({}) is missing, and would be 0", EnumName(type), static_cast<int>(type)));
        }
    }
    for (const ExcelLevelSpawn& unit : ExcelLevelSpawn::Rows()) {
        const auto levels = ExcelIndexReorganize::Instance().spawnIDToRoleLvUp.Find(unit.id);
        // The test for an empty list must come before front(). A unit without level rows, or
        // without skills of its own, has nothing to be replaced. Of the level rows, the first
        // alone is judged.
        if (levels.empty() || unit.skillIDs.empty() || levels.front()->additionSkillID != 0) continue;
        check.Error(*levels.front(), "additionSkillID", "these rows replace the unit's skills, so the first needs one");
    }
}
RR_REGISTER_TABLE_RULE(LevelsReplaceTheWholeUnit);

void RequireTexts(TableCheck& check, std::initializer_list<int> ids) {
    for (const int id : ids) {
        if (ExcelLanguage::Find(id)) continue;
        check.TableError<ExcelLanguage>(fmt::format("the lobby's screens need row {}", id));
    }
}

void CountdownAndLocksHaveTheirTexts(TableCheck& check) {
    // The texts are asked for only when the table behind their screen has rows, so content without
    // daily quests or roles passes without them.
    if (!ExcelQDailyQuest::IsEmpty()) RequireTexts(check, {40015, 40016, 40017});
    if (!ExcelRoleInitList::IsEmpty()) RequireTexts(check, {42010, 42011});
}
RR_REGISTER_TABLE_RULE(CountdownAndLocksHaveTheirTexts);

}  // namespace
}  // namespace rr
