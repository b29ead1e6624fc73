// What the shop and the slot machine do with the level's shelves (LevelGoodsManager, which must exist).
#pragma once

#include <vector>

namespace rr {

struct ExcelLevelGoods;

namespace LevelGoods {

// Queues the goods that the units on the field bring with them, and shelves everything that is queued.
void Restock();

// Up to `count` different goods of the shelves, by weight; they stay there. Running out of weight, or goods, is logged.
std::vector<const ExcelLevelGoods*> Draw(int count);

// Applies the goods' effects and rearranges the shelves. It takes no gold, and counts as bought even if an effect
// fails.
void Buy(const ExcelLevelGoods& goods);

}  // namespace LevelGoods

}  // namespace rr
