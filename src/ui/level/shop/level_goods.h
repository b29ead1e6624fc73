// What the shop and the slot machine do with the level's shelves (LevelGoodsManager, which must exist).
#pragma once

#include <vector>

namespace rr {

struct ExcelLevelGoods;

namespace LevelGoods {

// Queues the goods that the units on the field bring with them, and shelves everything that is queued.
void Restock();

// The goods of the shelves that can be offered now: an upgrade waits while the unit it is for is not on the field, as
// a unit that was sold or merged away leaves its upgrades on the shelves.
std::vector<const ExcelLevelGoods*> Offerable();

// Up to `count` different offerable goods, by weight; they stay on the shelves. Running out of weight is logged.
std::vector<const ExcelLevelGoods*> Draw(int count);

// Applies the goods' effects and rearranges the shelves. It takes no gold, and counts as bought even if an effect
// fails.
void Buy(const ExcelLevelGoods& goods);

}  // namespace LevelGoods

}  // namespace rr
