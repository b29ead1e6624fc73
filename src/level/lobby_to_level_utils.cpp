/*
 * Turns each unit's lobby level into a record entity for battle and removes those entities when
 * the level is left. OnEnterLevel creates a root entity with a map and walks the profile's roles;
 * for each one it finds the table rows that the level has reached, takes the attributes from the
 * last of them and the extra skills from all of them, and enters the new entity in the map.
 * OnExitLevel finds everything again through that map, so a record that is not in it would stay
 * behind.
 */
#include "level/lobby_to_level_utils.h"

#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "level/lobby_to_level.h"
#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_index.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

using LobbyToLevelUtils::GetMainAtbValue;
using LevelRows = std::span<const ExcelRoleLevelUpList* const>;

// The rows up to the one whose band holds the unit's level. The last row's band has no end, and a level below the first
// band belongs to none, so it walks on to the last row.
LevelRows ReachedRows(LevelRows rows, int level) {
    // Starts at 1, so the rows must not be empty; CarryOver checks that first. With rows that
    // start at levels 1, 5 and 10, level 7 stops at a count of 2, while level 12 runs on to 3.
    size_t count = 1;
    while (count < rows.size() && !(level >= rows[count - 1]->level && level < rows[count]->level)) ++count;
    return rows.first(count);
}

// Skills add up over the reached rows, whereas a row's attributes replace those of the rows before
// it. An ID of 0 means that the row adds no skill.
std::vector<int> AdditionSkillIDs(LevelRows rows) {
    std::vector<int> ids;
    for (const ExcelRoleLevelUpList* row : rows) {
        if (row->additionSkillID != 0) ids.push_back(row->additionSkillID);
    }
    return ids;
}

// A fixed list cannot grow, so a list longer than its capacity is reported together with the unit
// it belongs to.
template <class List>
List FirstThatFit(const std::vector<int>& ids, std::string_view what, int spawnID) {
    if (ids.size() > List::kCapacity) {
        LogError("[LobbyToLevelUtils.AddLevelUpEntity] Unit {} has {} {}; only the first {} are kept", spawnID,
                 ids.size(), what, List::kCapacity);
    }
    return List::From(ids);
}

std::optional<Entity> AddLevelUpEntity(const ExcelRoleLevelUpList& row, const std::vector<int>& skillIDs,
                                       World& world) {
    // Checked before the entity is created, so a bad row leaves nothing behind in the world. The
    // loop below relies on it too, as it reads both lists with one index.
    if (row.otherAtbTypes.size() != row.otherAtbValues.size()) {
        LogError("[LobbyToLevelUtils.AddLevelUpEntity] levelUpList.otherAtbTypes({}) != levelUpList.otherAtbValues({})",
                 row.otherAtbTypes.size(), row.otherAtbValues.size());
        return std::nullopt;
    }
    const Entity entity = world.Create(LevelUpCluster{
        .baseAttack = GetMainAtbValue(row, AtbType::BaseAttackDamage),
        .baseCDTime = GetMainAtbValue(row, AtbType::BaseCDTime),
        .baseAtkRange = GetMainAtbValue(row, AtbType::BaseAttackRange),
        .skillIDs = FirstThatFit<decltype(LevelUpCluster::skillIDs)>(skillIDs, "extra skills", row.spawnID),
        .initIDs =
            FirstThatFit<decltype(LevelUpCluster::initIDs)>(row.initBlackboardIDs, "blackboard ids", row.spawnID),
    });
    Buffer<LevelUpOtherAtb>& others = *world.AddBuffer<LevelUpOtherAtb>(entity);
    for (size_t i = 0; i < row.otherAtbTypes.size(); ++i) {
        others.push_back({static_cast<AtbType>(row.otherAtbTypes[i]), row.otherAtbValues[i]});
    }
    world.SetName(entity, fmt::format("LevelUp_{}", row.spawnID));
    return entity;
}

// A unit without level rows gets no record. If the profile holds the same id twice, the first one
// counts and the later one is skipped.
void CarryOver(const GameProfile::RoleInfo& role, LobbyToLevel& root, World& world) {
    const int spawnID = static_cast<int>(role.id());
    const LevelRows rows = ExcelIndexReorganize::Instance().spawnIDToRoleLvUp.Find(spawnID);
    if (rows.empty() || root.levelUpInfos.contains(spawnID)) return;

    const LevelRows reached = ReachedRows(rows, static_cast<int>(role.level()));
    const auto entity = AddLevelUpEntity(*reached.back(), AdditionSkillIDs(reached), world);
    // A row that was turned down leaves no entry, so the map holds only entities that were really
    // created.
    if (entity) root.levelUpInfos.Set(spawnID, *entity);
}

}  // namespace

int LobbyToLevelUtils::GetMainAtbValue(const ExcelRoleLevelUpList& row, AtbType type, std::string_view reader) {
    if (row.mainAtbValues.size() != row.mainAtbTypes.size()) {
        LogError("[{}.GetMainAtbValue] mainAtbValues.Length({}) != mainAtbTypes.Length({})", reader,
                 row.mainAtbValues.size(), row.mainAtbTypes.size());
        return 0;
    }
    int value = 0;
    for (size_t i = 0; i < row.mainAtbTypes.size(); ++i) {
        // No break after a match, which is what lets a later duplicate win: types {3, 5, 3} with
        // values {10, 20, 30} give 30 for type 3.
        if (row.mainAtbTypes[i] == static_cast<int>(type)) value = row.mainAtbValues[i];
    }
    return value;
}

void LobbyToLevelUtils::OnEnterLevel() {
    World* world = World::Default();
    if (!world) return;
    // The root is created before the profile is looked at, so the singleton exists, with an empty
    // map, even when there is no profile.
    const Entity rootEntity = world->Create(LobbyToLevel{});
    world->SetName(rootEntity, "LobbyToLevel");
    if (!GameProfileManager::IsValid()) return;
    for (const auto* role : GameProfileManager::Instance()->GetRoleInfos()) {
        CarryOver(*role, world->Get<LobbyToLevel>(rootEntity), *world);
    }
}

void LobbyToLevelUtils::OnExitLevel() {
    World* world = World::Default();
    if (!world) return;
    const Entity rootEntity = world->SingletonEntity<LobbyToLevel>();
    const LobbyToLevel* root = world->Find<LobbyToLevel>(rootEntity);
    if (!root) return;
    // The records go before the root, because the root's map is what leads to them.
    for (const auto& [spawnID, entity] : root->levelUpInfos) world->Destroy(entity);
    world->Destroy(rootEntity);
}

}  // namespace rr
