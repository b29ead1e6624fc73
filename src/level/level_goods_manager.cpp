/*
 * Holds the shop's stock for one level stage as pointers to table rows, which move between a
 * queue, the shelf and a locked list. The constructor fills the shelf and the purchase filters
 * from the rows meant for the stage. Later purchases and new units queue more rows, while filters
 * withdraw their goods when enough are bought and return them at a player level. The shop has to
 * record a purchase in boughtGoods before it calls OnLockGoods.
 */
#include "level/level_goods_manager.h"

#include <algorithm>
#include <optional>

#include "engine/ecs/world.h"
#include "level/level_global_data.h"
#include "tables/rows/shop_rows.h"

namespace rr {
namespace {

// The `condition` column of LevelGoods.
enum : int { kFromTheStart, kAfterGoods, kAfterUnit };

std::optional<LevelGoodsManager> instance;

bool Lists(std::span<const int> ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

bool RemoveFirst(LevelGoodsManager::Goods& goods, const ExcelLevelGoods* row) {
    const auto found = std::ranges::find(goods, row);
    if (found == goods.end()) return false;
    goods.erase(found);
    return true;
}

// One effect that spawns a minion is enough. Effects whose entry is not in the table are passed
// over.
bool AddsUnit(const ExcelLevelGoods* goods) {
    return std::ranges::any_of(goods->effects, [](int entryID) {
        const ExcelEntryList* entry = ExcelEntryList::Find(entryID);
        return entry && entry->keyID == kEntryKeySpawnMinion;
    });
}

}  // namespace

// emplace replaces any stock that is still there, so pointers from an earlier Instance() call must
// not be kept across it.
void LevelGoodsManager::Initialize(int32_t levelStageID) { instance.emplace(levelStageID); }

void LevelGoodsManager::Uninitialize() { instance.reset(); }

LevelGoodsManager* LevelGoodsManager::Instance() { return instance ? &*instance : nullptr; }

LevelGoodsManager::LevelGoodsManager(int32_t levelStageID) : levelStageID_(levelStageID) {
    for (const ExcelLevelGoods& row : ExcelLevelGoods::Rows()) {
        // The lists keep the addresses of table rows, so the rows must stay where they are as long
        // as this object lives.
        if (row.condition == kFromTheStart && ContainsLevelStageID(row.levelStageIDs)) availableGoods.push_back(&row);
    }
    for (const ExcelLevelGoodsFilter& row : ExcelLevelGoodsFilter::Rows()) {
        if (ContainsLevelStageID(row.levelStageIDs))
            lockFilters.push_back({row.goodsIDs, row.lockCount, row.unlockChaLv});
    }
}

bool LevelGoodsManager::ContainsLevelStageID(std::span<const int> levelIDs) const {
    return Lists(levelIDs, levelStageID_);
}

void LevelGoodsManager::AddGoodsBySpawnMinion(int spawnID) { QueueGoods(kAfterUnit, spawnID); }

void LevelGoodsManager::AddGoodsBySelectEntry(int goodsID) { QueueGoods(kAfterGoods, goodsID); }

void LevelGoodsManager::QueueGoods(int condition, int cause) {
    for (const ExcelLevelGoods& row : ExcelLevelGoods::Rows()) {
        if (row.condition == condition && Lists(row.conditionParam, cause) && ContainsLevelStageID(row.levelStageIDs)) {
            goodsWaitForShelves.push_back(&row);
        }
    }
}

void LevelGoodsManager::OnLockGoods(int buyID) {
    // Counts which of the filter's goods have been bought, not how often. For goods 11, 12 and 13
    // with a lockCount of 2, buying 11 twice counts as 1, and buying 12 then locks the filter.
    const auto isBought = [this](int id) { return Lists(boughtGoods, id); };
    for (GoodsFilter& filter : lockFilters) {
        if (filter.locked || !Lists(filter.goodsIDs, buyID)) continue;
        // Only an exact match locks. Once the filter has opened again, a third kind bought makes
        // the count 3, which no longer equals 2.
        if (std::ranges::count_if(filter.goodsIDs, isBought) != filter.lockCount) continue;

        filter.locked = true;
        for (const int id : filter.goodsIDs) {
            const ExcelLevelGoods* row = ExcelLevelGoods::Find(id);
            if (!row) continue;
            // All copies of a row leave both lists, but it enters the locked list once for this
            // filter. Bought goods are locked too, so unlocking has to sort them out.
            std::erase(goodsWaitForShelves, row);
            std::erase(availableGoods, row);
            lockedGoods.push_back(row);
        }
    }
}

void LevelGoodsManager::OnUnlockGoods() {
    const auto* player = World::Default() ? World::Default()->Singleton<LevelPlayerLv>() : nullptr;
    if (!player) return;

    for (GoodsFilter& filter : lockFilters) {
        // playerLevel counts from 0 and unlockChaLv from 1, so a playerLevel of 4 opens the
        // filters for 5. Because the match is exact, this has to be called at each level the
        // player reaches.
        if (!filter.locked || filter.unlockChaLv != player->playerLevel + 1) continue;

        filter.locked = false;
        for (const int id : filter.goodsIDs) {
            const ExcelLevelGoods* row = ExcelLevelGoods::Find(id);
            // The row leaves the locked list even if it was bought; only an unbought one returns
            // to the shelf. An id without a row gives null, which OnLockGoods never puts in the
            // list.
            if (RemoveFirst(lockedGoods, row) && !Lists(boughtGoods, id)) availableGoods.push_back(row);
        }
    }
}

void LevelGoodsManager::DeleteAllSpawnEntry() {
    std::erase_if(goodsWaitForShelves, AddsUnit);
    std::erase_if(availableGoods, AddsUnit);
}

}  // namespace rr
