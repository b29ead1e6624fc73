/*
 * Spawns the requested characters in two stages and keeps the records about units. StartLoading
 * turns a request into loader entities, each with a running index; once a loader has its
 * AssetLoadResult, SpawnLoaded hands it to SpawnMonsters, lowest index first. Within an update the
 * messages come first, then the unit lists and aggro counts, and the spawning last. The loaders of
 * parts whose boss is gone are dropped just before the spawning, so that a part which has already
 * loaded is not spawned for nobody.
 */
#include "characters/spawning/monster_system.h"

#include <algorithm>
#include <span>
#include <vector>

#include "ai/fsm.h"
#include "assets/entities/asset_load.h"
#include "characters/character_life.h"
#include "characters/character_rosters.h"
#include "characters/spawning/boss_assembly.h"
#include "characters/spawning/character_assembly.h"
#include "characters/spawning/spawn_monster.h"
#include "engine/core/log.h"
#include "engine/jobs/jobs.h"
#include "level/lobby_to_level.h"
#include "skills/skill_agent.h"
#include "tables/excel_system.h"

namespace rr {
namespace {

// Both lists are rebuilt from nothing. The first holds friends alone, while the second takes units
// of every camp.
void ListUnits(World& world) {
    auto& friends = world.Singleton<MinionEntities>()->minionEntities;
    auto& bySpawnID = world.Singleton<SpawnIDToMinions>()->spawnIDToMinions;
    friends.clear();
    bySpawnID.clear();
    world.Each<const CharacterInfo, const CharacterFightData>().With<Monster, Minion>().Run(
        [&](Entity unit, const CharacterInfo& info, const CharacterFightData& fight) {
            if (fight.camp == CharacterCamp::Friend) friends.push_back(unit);
            bySpawnID.TryAdd(info.spawnID, unit);
        });
}

// Until there is a list of enemies, the counts stay as they are. A unit that is out of play keeps its count too.
void CountAggro(World& world) {
    const SkillAgentSharedDatas& agents = SkillAgentSharedDatas::Instance();
    if (!agents.listed) return;
    world.Each<AggroInfo>().With<Minion>().Run([](AggroInfo& aggro) { aggro.currentAggro = 0; });
    // The enemies' machines are looked up side by side; the few units they aim at are counted here.
    const std::span<const SkillAgent> enemies = agents.enemyAgentArray;
    // Each enemy has its own place in the array, so the batches never write to the same element
    // and need no lock. The counting waits until they are done, because several enemies may aim at
    // one unit: three of them raise its count to 3.
    std::vector<Entity> targets(enemies.size());
    ParallelBatches(enemies.size(), kLightBatchSize, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const auto* fsm = world.Find<FSM>(enemies[i].dynamicData.entity);
            targets[i] = fsm ? fsm->context.target : kNullEntity;
        }
    });
    for (const Entity target : targets) {
        // The reset above passes over disabled units. If they were counted here, their number
        // would grow with every update.
        if (!world.Has<Minion>(target) || !world.IsEnabled(target)) continue;
        if (auto* aggro = world.Find<AggroInfo>(target)) ++aggro->currentAggro;
    }
}

// Not left until the part has loaded: by then the pool may have made a new boss of the same entity.
void CancelPartsOfDeadBosses(World& world) {
    world.Each<const SpawnMonsterComp>().Run([&](Entity loader, const SpawnMonsterComp& order) {
        if (order.request.isBossPart && !TakesParts(world, order.request.bossPart.bossEntity)) world.Destroy(loader);
    });
}

// In the order of their requests, whichever entities the loaders happened to get.
void SpawnLoaded(Frame& frame) {
    World& world = frame.world;
    std::vector<std::pair<int32_t, Entity>> byIndex;
    frame.Each<const SpawnMonsterComp>().With<AssetLoadResult>().Run(
        [&](Entity loader, const SpawnMonsterComp& order) { byIndex.emplace_back(order.chaIndex, loader); });
    std::ranges::sort(byIndex, {}, &std::pair<int32_t, Entity>::first);
    std::vector<Entity> loaders(byIndex.size());
    std::ranges::transform(byIndex, loaders.begin(), &std::pair<int32_t, Entity>::second);

    Random random = Random::ForUpdate(frame.elapsedTime);
    SpawnMonsters(world, loaders, random);
}

}  // namespace

void MonsterSystem::OnCreate(World&) {
    // PlayerSystem::OnCreate makes the two unit lists and SpawnIDToIndex. ListUnits uses the lists
    // without a check, so no update may run before they exist.
    RequireForUpdate<LobbyToLevel, SpawnIDToIndex, SpawnIDToMinions, MinionEntities, AtbTreeTemplate,
                     ExcelSystem::ExcelExistComponent>();
}

void MonsterSystem::OnUpdate(Frame& frame) {
    for (const EventMessage& message : TakeMessages()) {
        StartLoading(frame.world, message.GetEventBody<SpawnMonsterRequest>());
    }
    ListUnits(frame.world);
    CountAggro(frame.world);
    CancelPartsOfDeadBosses(frame.world);
    SpawnLoaded(frame);
}

// Loaders that are still waiting are given up along with the characters, as nobody would be left
// to answer them.
void MonsterSystem::OnDestroy(World& world) {
    world.Each<>().With<Monster>().Run([&](Entity monster) { world.Destroy(monster); });
    world.Each<>().With<SpawnMonsterComp>().Run([&](Entity loader) { DestroyRequester(world, loader); });
}

// An unknown row or a count below 1 is passed over in silence, and a unit without a carriage is
// logged. None of these uses up an index. A first request with a count of 3 gets three loaders,
// with the indices 10001, 10002 and 10003.
void MonsterSystem::StartLoading(World& world, const SpawnMonsterRequest& request) {
    const std::optional<CharacterRows> rows = CharacterRows::Find(request.id);
    if (!rows || request.count < 1) return;
    if (rows->Type() == CharacterType::Minion && !request.trainNode) {
        return LogError("[MonsterSystem.StartLoading] The request for unit {} names no carriage", request.id);
    }
    for (int32_t i = 0; i < request.count; ++i) {
        world.Add(CreateCharacterLoader(world, *rows), SpawnMonsterComp{++monsterGlobalId_, request});
    }
}

// Goes the same way as a request from inside the simulation, so the character appears once
// MonsterSystem has taken the message and the template has loaded.
void MonsterSystemExtensions::AddSpawnRequest(const SpawnMonsterRequest& request) {
    World* world = World::Default();
    if (world && world->Systems().Find<MonsterSystem>()) {
        EventDispatcher::DispatchEvent(EventIDs::EventSpawnEnemy, request, *world);
    }
}

std::vector<Entity> MonsterSystemExtensions::GetAllMonsters(World& world) {
    return world.Each<>().With<Monster>().Entities();
}

}  // namespace rr
