/*
 * Takes pickups from request to award. A message creates one waiting entity per usable award, and
 * once the template has loaded, a prop from the pool takes its place. The flight job moves props
 * towards the player and marks an arrival by setting the duration to 0. The prop job has to run
 * after it, since it turns that mark into the award and the return to the pool within the same
 * update.
 */
#include "level/scene/scene_prop_system.h"

#include "app/pools/entity_pool.h"
#include "assets/entities/asset_load.h"
#include "characters/character_rosters.h"
#include "characters/spawning/player_system.h"
#include "engine/core/log.h"
#include "engine/math/geometry.h"
#include "level/level_global_data.h"
#include "level/scene/scene_prop.h"
#include "level/scene/scene_prop_awards.h"
#include "level/scene/scene_prop_messages.h"
#include "skills/skill_hurt.h"
#include "tables/excel_system.h"

namespace rr {
namespace {

// An award without a row or without a prefab path yields no prop, and the others in the request
// still appear.
void CreateSceneProps(World& world, const ScenePropSpawnRequest& request) {
    for (const int32_t awardID : request.awardIDs) {
        const ExcelScenePropAward* award = ExcelScenePropAward::Find(awardID);
        if (!award || award->path.empty()) continue;
        world.Create(AssetLoadRequest{fmt::format("Assets/Bundles/Prefabs/Props/{}", award->path.View())},
                     ScenePropSpawnComponent{request.index, awardID, request.position});
    }
}

// A prop from the pool may have flown or paid out before, so it gets its template's values again.
void SetUpProp(World& world, Entity prop, Entity prefab, const ScenePropSpawnComponent& spawn) {
    world.Set(prop, LocalTransform{spawn.position});
    world.Set(prop, world.ValueOr<ScenePropInfo>(prefab));
    world.Set(prop, world.ValueOr<ScenePropWaitToHitPlayer>(prefab));
    world.Add(prop, ScenePropIndex{spawn.index});
    world.Add(prop, ScenePropID{spawn.awardID});
    world.Add(prop, ScenePropInstance{prefab});
    // A life time of exactly 0 means the first active update to ScenePropJob, so a prop that is
    // used again has to start from 0.
    world.Add<ScenePropLifeTime>(prop);
    world.Add<ScenePropCurDelayTime>(prop);
    world.SetName(prop, fmt::format("SceneProp_{}", spawn.awardID));
}

void SpawnLoadedProps(World& world, EntityPool& pool, CommandBuffer& commands) {
    world.Each<const ScenePropSpawnComponent, const AssetLoadResult>().Run([&](Entity request,
                                                                               const ScenePropSpawnComponent& spawn,
                                                                               const AssetLoadResult& loaded) {
        if (!ExcelScenePropAward::Find(spawn.awardID)) {
            return LogError("[SpawnScenePropJob.Execute] Fail to find data id {} in ExcelScenePropAward",
                            spawn.awardID);
        }
        const Entity prop = pool.Spawn(loaded.asset, commands);
        // The setup is queued behind the spawn, so it runs during playback. It holds its own copy
        // of the spawn data, because the request that owns the component is destroyed by the next
        // command.
        commands.Defer([prop, prefab = loaded.asset, spawn](World& later) { SetUpProp(later, prop, prefab, spawn); });
        commands.Destroy(request);
    });
}

struct ScenePropWaitToHitPlayerJob {
    const World& world;
    Entity player;
    Vec3 playerPos;
    float deltaTime;

    void operator()(LocalTransform& pose, ScenePropWaitToHitPlayer& flight, ScenePropInfo& info,
                    ScenePropLifeTime& life, const ScenePropCurDelayTime& waited, const ScenePropDelay& delay) const {
        if (waited.time < delay.delay) return;
        if (!flight.triggered) {
            if (GroundDistance(pose.position, playerPos) > flight.range) {
                // A negative duration keeps ScenePropJob from ending the prop's life while it lies
                // out of range.
                info.duration = -1;
                return;
            }
            // Once set, the range is no longer tested, so a player who runs away is still pursued.
            flight.triggered = true;
            info.triggerEntity = player;
        }

        const auto* target = world.Find<LocalTransform>(info.triggerEntity);
        if (!target) return;
        const Vec3 direction = GroundDirection(pose.position, target->position);
        // The life time includes the seconds that the prop lay waiting. With speed 4, acceleration
        // 2 and 3 seconds of life it flies at 10 units per second, which is a step of 1 at a delta
        // of 0.1.
        const Vec3 next = pose.position + direction * deltaTime * (flight.speed + life.time * flight.acceleration);
        // The dot product is what remains of the way after the step, measured along the flight.
        // With the target 1 unit ahead and a step of 1.5 it is -0.5, which counts as arrival.
        // Without this test a fast prop could jump over the radius and back again.
        const bool overshoots = glm::dot(target->position - next, direction) <= 0;
        if (!overshoots && GroundDistance(pose.position, target->position) > flight.radius) {
            pose.position = next;
            return;
        }

        // It has arrived, and its life ends in this update.
        life.time = 0;
        // ScenePropJob treats 0 as a finite duration that any life time has reached, so the prop
        // pays out on its next pass.
        info.duration = 0;
        flight.triggered = false;
    }
};

struct ScenePropJob {
    ScenePropAwards& awards;
    EntityPool& pool;
    CommandBuffer& commands;
    Entity player;
    float deltaTime;

    void operator()(Entity prop, ScenePropLifeTime& life, ScenePropCurDelayTime& waited, const ScenePropInfo& info,
                    const ScenePropDelay& delay, const ScenePropID& award, const ScenePropInstance& instance) const {
        // The update that completes the delay still returns. With a delay of 0.25 and a delta of
        // 0.1 the wait reads 0.1, 0.2, 0.3, and the prop is active from the fourth update. The
        // flight job applies the same condition.
        if (delay.delay > waited.time) {
            waited.time += deltaTime;
            return;
        }
        if (life.time == 0 && info.triggerTime == ScenePropAwardTriggerTime::OnRequest) awards.Give(award.id, player);

        life.time += deltaTime;
        if (info.duration < 0 || life.time < info.duration) return;
        // The flight job sets triggerEntity. If the life time runs out before the player has come
        // within range, the entity is still the template's.
        if (info.triggerTime == ScenePropAwardTriggerTime::OnHitPlayer) awards.Give(award.id, info.triggerEntity);
        pool.Despawn(instance.prefab, prop, commands);
    }
};

}  // namespace

ScenePropSystem::ScenePropSystem() : ListenerSystem({EventIDs::EventSpawnSceneProp}) {}

void ScenePropSystem::OnCreate(World&) {
    // Awards append to the SkillEffectManager's entity and read table rows, so updates wait until
    // these exist.
    RequireForUpdate<MinionEntities, LevelGlobalDataTag, SkillEffectManager, ExcelSystem::ExcelExistComponent>();
}

void ScenePropSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    for (const EventMessage& message : TakeMessages())
        CreateSceneProps(world, message.GetEventBody<ScenePropSpawnRequest>());

    EntityPool pool(world);
    CommandBuffer commands(world);
    SpawnLoadedProps(world, pool, commands);

    const Entity player = PlayerSystemExtensions::TryGetPlayer(world);
    // This position only decides whether the player is within range; the flight itself steers for
    // the LocalTransform of the trigger entity.
    const Vec3 playerPos = world.ValueOr<PlayerInfo>(world.SingletonEntity<PlayerInfo>()).playerPos;
    frame
        .Each<LocalTransform, ScenePropWaitToHitPlayer, ScenePropInfo, ScenePropLifeTime, const ScenePropCurDelayTime,
              const ScenePropDelay>()
        .Parallel(ScenePropWaitToHitPlayerJob{world, player, playerPos, frame.deltaTime});

    // A pause holds back delays, life times and awards, while loading and flight go on.
    if (!LevelGlobalData::Instance().levelPause) {
        // One generator serves all props of the update. Its seed comes from the elapsed time, so a
        // new one for each prop would repeat the same draw.
        ScenePropAwards awards(world, player, Random::ForUpdate(static_cast<float>(frame.elapsedTime)));
        frame
            .Each<ScenePropLifeTime, ScenePropCurDelayTime, const ScenePropInfo, const ScenePropDelay,
                  const ScenePropID, const ScenePropInstance>()
            .Run(ScenePropJob{awards, pool, commands, player, frame.deltaTime});
    }
    commands.Playback();
}

void ScenePropSystem::OnDestroy(World& world) {
    // Requests whose template has not arrived have no prop yet, and are ended through
    // DestroyRequester.
    world.Each<>().With<ScenePropSpawnComponent>().Run([&](Entity request) { DestroyRequester(world, request); });

    // The pool of a template that was first spawned in this very frame cannot be found yet.
    EntityPool pool(world);
    world.Each<const ScenePropInstance>().Run([&](Entity prop, const ScenePropInstance& instance) {
        pool.TryGetPool(instance.prefab) ? pool.Despawn(instance.prefab, prop) : world.Destroy(prop);
    });
}

}  // namespace rr
