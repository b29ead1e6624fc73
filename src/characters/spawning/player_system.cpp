/*
 * Brings the player into the level and rebuilds, in each update, the singletons that describe the
 * characters with a life bar. CreatePlayer waits for the marker nodes and the player's row, then
 * asks for the template and adds the first carriages; once the template has loaded, SpawnPlayer
 * assembles the character. The singletons sit on the system's own entity from OnCreate on, and
 * MonsterSystem needs some of them before it can update. Collecting comes before spawning, so a
 * new player enters the lists in the update after its own.
 */
#include "characters/spawning/player_system.h"

#include "app/constants/global_constant.h"
#include "assets/entities/asset_load.h"
#include "characters/avoidance/obstacle_edge.h"
#include "characters/boss_part.h"
#include "characters/character_life.h"
#include "characters/character_rosters.h"
#include "characters/character_view.h"
#include "characters/forbid_flag.h"
#include "characters/spawning/character_assembly.h"
#include "engine/core/log.h"
#include "level/scene/marker_spawner_node.h"
#include "level/train/train_system_extensions.h"
#include "skills/character_skills.h"
#include "skills/skill_agent.h"
#include "tables/excel_system.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

constexpr std::string_view kPlayerName = "Soldier1";
constexpr Vec3 kPlayerPosition{0, 0, 1};
constexpr float kPlayerAutoSkillRange = 35.0f;  // world units
// The LevelSpawn row gives no critical values, so without these two the ones in the attribute
// template would stand.
constexpr AtbValue kNoCriticalHits[] = {{AtbType::CriticalRate, 0}, {AtbType::CriticalDamageCoef, 0}};

void SpawnPlayer(Frame& frame, const SpawnPlayerComp& order, Entity prefab) {
    World& world = frame.world;
    const std::optional<CharacterRows> rows = CharacterRows::Find(order.id);
    if (!rows) return;
    const ExcelLevelSpawn& row = rows->spawn;
    const Entity player =
        AssembleCharacter(world, {.rows = *rows,
                                  .prefab = prefab,
                                  .index = kPlayerIndex,
                                  .name = kPlayerName,
                                  .position = order.position,
                                  .moveSpeed = DrawMoveSpeed(row, Random::ForUpdate(frame.elapsedTime), kPlayerIndex),
                                  .attributes = kNoCriticalHits});
    if (!player) return;

    world.SetName(player, fmt::format("Player_{}", kPlayerIndex));
    world.Add(player, Player{rows->character.id, kPlayerIndex, player});
    world.Add<PlayerControlledTag>(player);
    world.Add<ColliderDamageTargetTag>(player);
    // Has to follow AssembleCharacter, which gives the character a new ForbidFlag without
    // prohibitions.
    world.Get<ForbidFlag>(player).SetForbidFlag(ForbidFlagType::ForbidMove, SystemType::CharacterSystem, true);
    // A row value below 1 leaves the default, under which any number of enemies may target the
    // player; a value of 5 sets the limit to 5.
    if (row.maxAggro >= 1) world.Get<AggroInfo>(player).maxAggro = row.maxAggro;
    for (const int skillID : row.skillIDs) world.Append(player, CharacterSkillInfo{skillID});
    AddAutoSkillRange(world, player, kPlayerAutoSkillRange);
    AddRowTriggers(world, player, row);
}

void AddInitialCarriages(World& world) {
    using namespace TrainSystemExtensions;
    // Without the constant the list is empty, and the train gets no carriages here. An ID without
    // a row costs that one carriage, whereas a carriage that cannot be added ends the loop, and
    // the IDs after it are not tried.
    for (const int id : GlobalConstant::GetIntArray("InitialCarriage").value_or(FixedList64<int>())) {
        const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(id);
        if (!unit) {
            LogError("[PlayerSystem.CreatePlayer] Failed to find level spawn lv {}", id);
            continue;
        }
        const Entity carriage = AddTrainNode(world, ChassisLevel(*unit), unit->speedPct);
        if (!carriage) return;
        RequestPassenger(world, *unit, carriage);
    }
}

bool HasLifeBar(CharacterType type) {
    using enum CharacterType;
    return type == Player || type == Minion || type == Elite || type == HomeBase;
}

// Rebuilds the singletons that describe the characters with a life bar, of whom the player is one.
struct PlayerCollectJob {
    const World& world;
    PlayerEntities& players;
    PlayerInfo& playerInfo;
    CharacterHUDInfos& lifeBars;

    void operator()(Entity character, const CharacterTypeInfo& kind, const CharacterInfo& info,
                    const LocalTransform& pose, const CharacterAtbTree& tree, const SkillAgent& agent) const {
        if (!HasLifeBar(kind.type)) return;
        if (kind.type == CharacterType::Player) {
            // Every character of the player type is listed, but the one with kPlayerIndex alone
            // supplies the position and speed that others read.
            players.playerEntities.push_back(character);
            if (info.index == kPlayerIndex) NotePlayer(pose, tree);
        }
        // The points of such a part were added to its boss by AddHitPoints, so they show in the
        // boss's bar, and a second bar would count them twice.
        if (world.ValueOr<BossPart>(character).sharedHP) return;

        const int64_t hp = tree.GetAtb(AtbType::Hp);
        const int64_t maxHp = tree.GetAtb(AtbType::MaxHp);
        // The share is a fraction: 250 of 1000 points give 0.25. A maximum of 0 gives 0 instead of
        // a division by zero. The bar's position is half the height above the character along z,
        // so a height of 2 at z = 5 puts it at z = 6.
        lifeBars.characterHUDInfos.push_back(
            {.index = info.index,
             .spawnID = info.spawnID,
             .hpPct = maxHp == 0 ? 0 : static_cast<float>(hp) / static_cast<float>(maxHp),
             .hp = hp,
             .hudPos = pose.position + Vec3(0, 0, agent.height * 0.5f),
             .characterType = kind.type,
             .hide = !world.IsComponentEnabled<ShowHUD>(character)});
    }

    void NotePlayer(const LocalTransform& pose, const CharacterAtbTree& tree) const {
        CharacterSharedData::Instance().playerPos = pose.position;
        playerInfo = {pose.position, pose.rotation, tree.GetScaled(AtbType::MoveSpeed)};
    }
};

// The two lists are emptied before the job fills them, or they would grow with every update.
// PlayerInfo is not reset, so it keeps the last known pose while no player is found.
void CollectCharacters(World& world, Entity rosters) {
    const PlayerCollectJob job{world, world.Get<PlayerEntities>(rosters), world.Get<PlayerInfo>(rosters),
                               world.Get<CharacterHUDInfos>(rosters)};
    job.players.playerEntities.clear();
    job.lifeBars.characterHUDInfos.clear();
    world
        .Each<const CharacterTypeInfo, const CharacterInfo, const LocalTransform, const CharacterAtbTree,
              const SkillAgent>()
        .Run(job);
}

}  // namespace

void PlayerSystem::OnCreate(World& world) {
    RequireForUpdate<ExcelSystem::ExcelExistComponent>();
    // The shared data does not belong to the world, so it would otherwise still hold the player's
    // position from an earlier level.
    CharacterSharedData::Instance() = {};
    world.Add<PlayerEntities>(Self());
    world.Add<MinionEntities>(Self());
    world.Add<CharacterHUDInfos>(Self());
    world.Add<DeadEntityIndices>(Self());
    world.Add<SpawnIDToIndex>(Self());
    world.Add<SpawnIDToMinions>(Self());
    world.Add<NeighborsEdge>(Self());
    world.Add<MainCameraTransform>(Self());
    world.Add<PlayerInfo>(Self());
}

void PlayerSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    if (!playerRequested_) CreatePlayer(world);
    // AssembleCharacter cannot do without the attribute template. Until it is there, a loaded
    // player simply waits, as its loader stays untouched.
    if (!FindAtbTemplate(world)) return;

    CollectCharacters(world, Self());
    // The order and the result are taken by value because the loader that holds them is destroyed
    // before they are used. Destroying it first also means that a failed spawn is not tried again
    // in the next update.
    frame.Each<const SpawnPlayerComp, const AssetLoadResult>().Run(
        [&](Entity loader, SpawnPlayerComp order, AssetLoadResult loaded) {
            world.Destroy(loader);
            SpawnPlayer(frame, order, loaded.asset);
        });
}

void PlayerSystem::OnDestroy(World& world) {
    world.Each<>().With<Player>().Run([&](Entity player) { world.StartCommands().Destroy(player); });
    world.Each<>().With<SpawnPlayerComp>().Run([&](Entity loader) { DestroyRequester(world, loader); });
}

// Runs in every update until the marker nodes and the row are there. The flag is set before
// anything is requested, so the player and the first carriages are asked for once at most.
void PlayerSystem::CreatePlayer(World& world) {
    if (MarkerSpawnerSharedData::Instance().spawnedNodes.empty() || !ExcelLevelSpawn::Find(kPlayerSpawnID)) return;
    playerRequested_ = true;
    if (const auto rows = CharacterRows::Find(kPlayerSpawnID)) {
        world.Add(CreateCharacterLoader(world, *rows), SpawnPlayerComp{kPlayerSpawnID, kPlayerPosition});
    }
    AddInitialCarriages(world);
}

// Reads the list from the latest collecting, so the answer stays null until the update after the
// player was spawned. It is null as well when the singleton does not exist.
Entity PlayerSystemExtensions::TryGetPlayer(const World& world) {
    const auto* players = world.Singleton<PlayerEntities>();
    return players && !players->playerEntities.empty() ? players->playerEntities.front() : kNullEntity;
}

}  // namespace rr
