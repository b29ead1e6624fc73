// The stock of the in-level shop, for one level. The shop screen moves goods between the lists and tells it what was
// bought. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace rr {

struct ExcelLevelGoods;

class LevelGoodsManager {
public:
    using Goods = std::vector<const ExcelLevelGoods*>;

    // Goods of which only so many may be bought before the player reaches a level.
    struct GoodsFilter {
        std::vector<int> goodsIDs;
        int lockCount = 0;
        int unlockChaLv = 0;  // the level as the player is shown it, from 1
        bool locked = false;
    };

    // The level manager makes it when it is entered and drops it when it is left.
    static void Initialize(int32_t levelStageID);
    static void Uninitialize();
    static LevelGoodsManager* Instance();  // null outside a level

    explicit LevelGoodsManager(int32_t levelStageID);

    // Both queue the goods that this makes available, also those that were queued before.
    void AddGoodsBySpawnMinion(int spawnID);
    void AddGoodsBySelectEntry(int goodsID);

    // After `buyID` has joined `boughtGoods`: withdraws the goods of every filter that is now full.
    void OnLockGoods(int buyID);
    // Puts back the unbought goods of the filters that open at exactly the player's present level.
    void OnUnlockGoods();

    // Takes all goods that would add a unit off the shelves and out of the queue.
    void DeleteAllSpawnEntry();

    Goods goodsWaitForShelves;
    Goods availableGoods;
    Goods lockedGoods;
    std::vector<int> boughtGoods;  // ids, one for each purchase
    std::vector<GoodsFilter> lockFilters;
    std::vector<int> minionIds;  // the LevelSpawn rows of the units that the shop has seen
    int lockGold = 50;           // the price of keeping the shelf for the next visit
    int refreshGold = 100;       // and of filling it afresh

    // From 1, and one more for each unit bought. The shop stops selling units when it gets here.
    static constexpr int FullMinionCount = 5;
    int minionCount = 1;

private:
    bool ContainsLevelStageID(std::span<const int> levelIDs) const;
    void QueueGoods(int condition, int cause);

    int32_t levelStageID_;
};

}  // namespace rr
