// What the screens of a level need of the tables. Without it they come up, but offer nothing.
#include "content/tables/table_check.h"
#include "tables/excel_index.h"
#include "tables/rows/language_rows.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/stage_rows.h"
#include "tables/rows/unit_rows.h"
#include "ui/level/level_texts.h"

namespace rr {
namespace {

// Three independent checks over the built tables, each handed to the table checker by its own
// registration and run on rows that are already loaded. They read tables and an index that goes
// from a level to its spawn batches and shop rows, and they change none of it: each mistake
// becomes an error and the walk goes on, so one run reports them all. The text check first looks
// for the play screen's prefab, since content without it has no use for the texts.
void ScreenTextsExist(TableCheck& check) {
    if (!check.Content().Find("Assets/Bundles/Prefabs/GUI/UIPlay/UIPlay.prefab")) return;
    for (const LevelText text : TableOfEnum(LevelText{}).values) {
        const int id = static_cast<int>(text);
        if (!ExcelLanguage::Find(id)) check.TableError<ExcelLanguage>(fmt::format("a level's screens need row {}", id));
    }
}
RR_REGISTER_TABLE_RULE(ScreenTextsExist);

// Otherwise the buy button does nothing, and the waves meet an empty train.
void StagesWithWavesOfferUnits(TableCheck& check) {
    const ExcelIndexReorganize& index = ExcelIndexReorganize::Instance();
    for (const ExcelLevelStages& stage : ExcelLevelStages::Rows()) {
        // A stage without spawn batches has no waves to fight, so it may lack shop rows.
        if (index.levelIDToLevelSpawnBatch.Find(stage.id).empty()) continue;
        if (index.levelStageToShopLvl.Find(stage.id).empty()) check.Error(stage, "id", "ShopLvl offers it no units");
    }
    for (const ExcelShopLvl& odds : ExcelShopLvl::Rows()) {
        // The first operand is 64 bits wide and addition runs from left to right, so the whole sum
        // is too, and large weights cannot overflow it. Weights 0, 0, 0 and 1 pass, four zeros do
        // not.
        const int64_t total = int64_t{odds.weightLv1} + odds.weightLv2 + odds.weightLv3 + odds.weightLv4;
        if (total < 1) check.Error(odds, "weightLv1", "no quality has a weight");
    }
}
RR_REGISTER_TABLE_RULE(StagesWithWavesOfferUnits);

void RecipesCanBeSummoned(TableCheck& check) {
    constexpr size_t kFewest = 2, kMost = 8;  // carriages in one merge
    for (const ExcelLevelSpawnSummon& recipe : ExcelLevelSpawnSummon::Rows()) {
        check.RequireID(recipe, "mythSpawnID", "LevelSpawnLv", recipe.mythSpawnID);
        // Each listed id is looked up by itself, so one recipe can give several errors.
        for (const int id : recipe.compisiteIDs) check.RequireID(recipe, "compisiteIDs", "LevelSpawnLv", id);
        // Both bounds are allowed: 2 and 8 units pass, 1 and 9 are refused, and so is an empty
        // list.
        if (recipe.compisiteIDs.size() < kFewest || recipe.compisiteIDs.size() > kMost) {
            check.Error(recipe, "compisiteIDs", fmt::format("must list {} to {} units", kFewest, kMost));
        }
    }
}
RR_REGISTER_TABLE_RULE(RecipesCanBeSummoned);

}  // namespace
}  // namespace rr
