/*
 * Rearranges the level's shelves when goods come in or are bought, and applies what a purchase
 * does to the units on the field. Goods reach the shelves in two stages: they first wait in a
 * queue and are then moved over in one go, by Restock or at the end of Buy. Draw picks by weight
 * from a copy and leaves the shelves alone. Buy sends an effect either to BuyMinion, which adds a
 * unit or gives new skills to one, or to BuySkill, which raises a skill level and changes a
 * blackboard variable. The shelves are shared state, so a Draw after a Buy sees the new stock.
 */
#include "ui/level/shop/level_goods.h"

#include <algorithm>
#include <ranges>

#include "app/messages/event_dispatcher.h"
#include "app/messages/event_ids.h"
#include "blackboard/blackboard.h"
#include "blackboard/operators.h"
#include "characters/character.h"
#include "characters/character_rosters.h"
#include "characters/spawning/player_system.h"
#include "characters/spawning/spawn_monster_request.h"
#include "engine/core/log.h"
#include "engine/core/number_reader.h"
#include "engine/ecs/transform.h"
#include "engine/math/random.h"
#include "level/level_goods_manager.h"
#include "level/train/train_system_extensions.h"
#include "skills/auto_skill.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/variable_rows.h"
#include "ui/level/running_level.h"

namespace rr {
namespace {

// Handles a spawn ID once per level stock: minionIds remembers those already dealt with, so two
// units with the same ID, or a second Restock, do not bring the same goods again.
void CheckMinionSpawn(LevelGoodsManager& shelves) {
    const auto* units = RunningLevel::Singleton<MinionEntities>();
    if (!units) return;
    for (const Entity unit : units->minionEntities) {
        const auto* info = RunningLevel::Find<CharacterInfo>(unit);
        // The ID is recorded inside this loop, so the check also catches a twin that comes later
        // in the same pass.
        if (!info || std::ranges::count(shelves.minionIds, info->spawnID) > 0) continue;
        shelves.AddGoodsBySpawnMinion(info->spawnID);
        shelves.minionIds.push_back(info->spawnID);
    }
}

void AddWaitingGoodsToAvailable(LevelGoodsManager& shelves) {
    // The queue is shelved back to front: A, B, C waiting end up as C, B, A behind the goods
    // already there. Without the clear below, the next call would shelve them a second time.
    std::ranges::reverse_copy(shelves.goodsWaitForShelves, std::back_inserter(shelves.availableGoods));
    shelves.goodsWaitForShelves.clear();
}

// "1010*1011". A piece that is no number is 0.
std::vector<int> SkillIDs(std::string_view text) {
    std::vector<int> ids;
    // With "1010*1011" the first piece ends at 4 and the second starts at 5; no further '*' is
    // found, so its end is the text's size, 9, and start becomes 10, which ends the loop. Because
    // of the <=, a text that ends in '*' yields one more, empty piece.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('*', start), text.size());
        ids.push_back(ReadInt(text.substr(start, end - start)).value_or(0));
        start = end + 1;
    }
    return ids;
}

void ReplaceSkills(World& world, Entity unit, const std::vector<int>& skillIDs) {
    world.AddBuffer<CharacterSkillInfo>(unit);
    for (const int id : skillIDs) world.Append(unit, CharacterSkillInfo{.skillID = id});
}

void AddUnit(World& world, int spawnID, const std::vector<int>& skillIDs) {
    using SkillList = decltype(SpawnMonsterRequest::skillInfos);
    // Tested before the carriage is added, so that a refused unit does not leave an empty carriage
    // on the train.
    if (skillIDs.size() > SkillList::kCapacity) {
        return LogError("[UILevelShopViewModel.BuyMinion] Unit {} is given more than {} skills", spawnID,
                        SkillList::kCapacity);
    }
    const Entity carriage = TrainSystemExtensions::AddTrainNode(world, /*quality=*/1, /*speedPct=*/0);
    const auto* pose = world.Find<LocalTransform>(carriage);
    if (!pose) return;

    // The unit starts at the new carriage's position and rotation and is tied to it by trainNode.
    // It joins the player's side with the bought skills in place of its own.
    const SpawnMonsterRequest request{.id = spawnID,
                                      .count = 1,
                                      .camp = CharacterCamp::Friend,
                                      .overrideSkill = true,
                                      .skillInfos = SkillList::From(skillIDs),
                                      .trainNode = carriage,
                                      .markerSpawner = {.position = pose->position, .rotation = pose->rotation}};
    EventDispatcher::DispatchEvent(EventIDs::EventSpawnEnemy, request, world);
}

// A character that is on the field already takes the skills instead.
void BuyMinion(const ExcelEntryList& entry) {
    const auto* players = RunningLevel::Singleton<PlayerEntities>();
    const auto* units = RunningLevel::Singleton<MinionEntities>();
    if (!players || players->playerEntities.empty() || !units) return;

    // The entry names a spawn row, and that row names the character. Units on the field are
    // compared by the character, while a new one is requested by the spawn row's ID.
    const ExcelLevelSpawn* spawn = ExcelLevelSpawn::Find(entry.belongSpawnID);
    if (!spawn) {
        return LogError("[UILevelShopViewModel.OnBtnBuyEvent] Could not find ExcelLevelSpawn {}!", entry.belongSpawnID);
    }
    if (!ExcelCharacterList::Find(spawn->chaID)) {
        return LogError("[UILevelShopViewModel.OnBtnBuyEvent] Could not find ExcelCharacterList {}!", spawn->chaID);
    }

    World& world = *World::Default();
    for (const Entity unit : units->minionEntities) {
        // The first unit with this character takes the skills and ends the search, so no carriage
        // is added for it.
        if (world.ValueOr<Monster>(unit).id == spawn->chaID) return ReplaceSkills(world, unit, SkillIDs(entry.value));
    }
    AddUnit(world, spawn->id, SkillIDs(entry.value));
}

// With 10 as current and 5 as operand, Add gives 15, Multiple 50 and Replace 5; an op outside
// these three keeps the 10. Integers wrap around on overflow. A type other than int32_t and float,
// such as bool, has no arithmetic here, so all three ops simply put the operand in.
template <class T>
T Combine(EntryOp op, T current, T operand) {
    if (op != EntryOp::Add && op != EntryOp::Replace && op != EntryOp::Multiple) return current;
    if constexpr (std::same_as<T, int32_t>) {
        if (op != EntryOp::Replace) return op == EntryOp::Add ? WrapAdd(current, operand) : WrapMul(current, operand);
    } else if constexpr (std::same_as<T, float>) {
        if (op != EntryOp::Replace) return op == EntryOp::Add ? current + operand : current * operand;
    }
    return operand;
}

void ChangeVariable(Blackboard& blackboard, const BlackboardKey& name, const ExcelEntryList& entry) {
    // The operand's type decides which type of variable is read, combined and written back, so the
    // text in entry.type must agree with what the blackboard holds under that name. A type text
    // that matches none of the three below changes nothing.
    const auto apply = [&]<class T>(T operand) {
        blackboard.Set(name, Combine(static_cast<EntryOp>(entry.calcType), blackboard.Get<T>(name), operand));
    };
    // A value that cannot be read counts as 0, which leaves the variable as it is under Add but
    // makes it 0 under Multiple.
    if (entry.type == "int") apply(ReadInt(entry.value).value_or(0));
    if (entry.type == "float") apply(ReadFloat(entry.value).value_or(0));
    if (entry.type == "bool") apply(ReadInt(entry.value).value_or(0) > 0);
}

void BuySkill(const ExcelEntryList& entry) {
    if (!World::Default()) return LogError("World is not set");
    World& world = *World::Default();
    auto* skills = world.Singleton<CharacterSkillPanelInfos>();
    if (!skills || !world.Systems().Find<PlayerSystem>()) return;
    const auto* units = world.Singleton<SpawnIDToMinions>();
    if (!units) return LogError("SpawnIDToMinions is not created");

    const Entity* unit = units->spawnIDToMinions.Find(entry.belongSpawnID);
    if (!unit) return LogError("Fail to find Minion with ID {}", entry.belongSpawnID);
    const int groupID = world.ValueOr<CharacterInfo>(*unit).groupID;
    // The panel's skill is matched by the unit's group, not by its spawn ID. A group without a
    // panel entry is passed over, and the variable is still changed.
    const auto skill = std::ranges::find(skills->skillInfos, groupID, &CharacterSkillPanelInfo::groupID);
    if (skill != skills->skillInfos.end()) ++skill->skillLevel;

    const auto* variable = ExcelEntryBlackboardVarList::Find(entry.keyID);
    if (!variable) return LogError("Fail to find Blackboard Var with ID {}", entry.keyID);
    auto* blackboard = world.Find<Blackboard>(*unit);
    if (!blackboard) return LogError("Fail to find Blackboard with character spawn id {}", entry.belongSpawnID);
    ChangeVariable(*blackboard, variable->blackboardVarName, entry);
}

}  // namespace

void LevelGoods::Restock() {
    LevelGoodsManager& shelves = *LevelGoodsManager::Instance();
    // This has to come first: the goods it queues are shelved by the next call, and would
    // otherwise wait for a later one.
    CheckMinionSpawn(shelves);
    AddWaitingGoodsToAvailable(shelves);
}

// Draws without putting back. With weights 5, 3 and 2 the total is 10, and a roll of 6 passes the
// first sum, 5, and falls under the second, 8, so the second goods are taken. The next roll is
// then out of 7.
std::vector<const ExcelLevelGoods*> LevelGoods::Draw(int count) {
    LevelGoodsManager::Goods left = LevelGoodsManager::Instance()->availableGoods, drawn;
    int total = 0;
    for (const ExcelLevelGoods* goods : left) total += goods->weight;
    if (total == 0) {
        LogError("Total weight of ExcelLevelGoods is 0");
        return drawn;
    }

    while (std::ssize(drawn) < count && !left.empty()) {
        const int roll = GlobalRandom().NextInt(std::max(total, 0));
        int sum = 0;
        // The sum grows as the search moves along, so goods own as many rolls as their weight.
        // Goods of weight 0 own none and cannot be hit.
        const auto hit = std::ranges::find_if(left, [&](const auto* goods) { return roll < (sum += goods->weight); });
        if (hit == left.end()) {
            LogError("Fail to randomly select item {}, count of probabilities is {}, rand is {}, total weight is {}",
                     drawn.size(), left.size(), roll, total);
            break;
        }
        drawn.push_back(*hit);
        // The weight is read before the erase, which makes the iterator invalid. The total must
        // shrink with the list, or later rolls could land beyond the last sum.
        total -= (*hit)->weight;
        left.erase(hit);
    }
    return drawn;
}

void LevelGoods::Buy(const ExcelLevelGoods& goods) {
    LevelGoodsManager& shelves = *LevelGoodsManager::Instance();
    for (const int id : goods.effects) {
        const ExcelEntryList* entry = ExcelEntryList::Find(id);
        if (!entry) continue;
        if (entry->keyID == kEntryKeySpawnMinion) {
            BuyMinion(*entry);
            ++shelves.minionCount;
        } else {
            BuySkill(*entry);
        }
    }

    shelves.boughtGoods.push_back(goods.id);
    // Compares addresses, so the caller must pass the table's own row; a copy would not be found
    // and would stay on the shelf. Goods that are not shelved can still be bought.
    const auto shelved = std::ranges::find(shelves.availableGoods, &goods);
    if (shelved != shelves.availableGoods.end()) shelves.availableGoods.erase(shelved);
    if (shelves.minionCount == LevelGoodsManager::FullMinionCount) shelves.DeleteAllSpawnEntry();

    // The successors go through the same queue as the goods added by the call after the loop, and
    // both are on the shelves before locking and unlocking are worked out.
    for (const int id : goods.nextGoods) {
        if (const ExcelLevelGoods* next = ExcelLevelGoods::Find(id)) shelves.goodsWaitForShelves.push_back(next);
    }
    shelves.AddGoodsBySelectEntry(goods.id);
    AddWaitingGoodsToAvailable(shelves);
    shelves.OnLockGoods(goods.id);
    shelves.OnUnlockGoods();
}

}  // namespace rr
