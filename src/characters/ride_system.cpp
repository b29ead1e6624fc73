/*
 * Puts riders on mounts that are named only by their LevelSpawn row. Requests wait in a map keyed
 * by that row until a matching mount is on the field, which may take many updates. Then the two
 * are linked, the mount receives the rider's destination and status, and a trigger tells others.
 */
#include "characters/ride_system.h"

#include "characters/character.h"
#include "characters/character_motion.h"
#include "characters/forbid_flag.h"
#include "engine/core/log.h"
#include "engine/math/geometry.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

// Running indices grow with each spawn, so the highest is the newest: of 10004 and 10009, the
// second wins. The result is a null entity when no mount matches.
Entity FindNewestMount(World& world, int32_t spawnID) {
    Entity newest;
    int32_t newestIndex = 0;
    world.Each<const CharacterInfo>().With<Rider>().Run([&](Entity mount, const CharacterInfo& info) {
        if (info.spawnID != spawnID || (newest && info.index <= newestIndex)) return;
        newest = mount;
        newestIndex = info.index;
    });
    return newest;
}

// A failure is logged, and leaves the two as each other's companions.
bool GetOnMount(World& world, const RideToEntityBySpawnID& request, Entity mount) {
    const Entity rider = request.entity;
    world.Add(rider, RidingCompanion{RideType::Owner, mount});
    world.Add(mount, RidingCompanion{RideType::Mount, rider});

    const auto* status = world.Find<CharacterStatus>(rider);
    if (!status) {
        LogError("Fail to find character status with ownerEntity [{}] at skill {}", rider, request.skillID);
        return false;
    }
    const auto* move = world.Find<MonsterMove>(rider);
    if (!move) {
        LogError("Fail to find MonsterMove with ownerEntity [{}] at skill {}", rider, request.skillID);
        return false;
    }
    world.Add(mount, MountMoveCommand{.targetPos = ToGround(move->targetPos), .status = status->status});

    auto* forbid = world.Find<ForbidFlag>(mount);
    if (!forbid) {
        LogError("Fail to find ForbidFlag with ownerEntity {} at skill {}", mount, request.skillID);
        return false;
    }
    using enum ForbidFlagType;
    // Claimed for CharacterSystem, so claims that other systems hold on the mount stay as they
    // are.
    for (const auto flag : {ForbidAI, ForbidSelected, ForbidHurt}) {
        forbid->SetForbidFlag(flag, SystemType::CharacterSystem, true);
    }
    EventDispatcher::DispatchEvent(EventIDs::EventTriggerGetOnMount, TriggerParams{rider, mount}, world);
    return true;
}

}  // namespace

void RideSystem::OnUpdate(Frame& frame) {
    auto& waiting = rideToEntityBySpawnIDs_;
    for (const EventMessage& message : TakeMessages()) {
        const auto request = message.GetEventBody<RideToEntityBySpawnID>();
        // The first request for a row stays; a later one is dropped while that one waits.
        waiting.try_emplace(request.spawnID, request);
    }

    for (auto next = waiting.begin(); next != waiting.end();) {
        // Copied, and the iterator moved on, before the erase below destroys this element.
        const RideToEntityBySpawnID request = (next++)->second;
        const Entity mount = FindNewestMount(frame.world, request.spawnID);
        if (!mount) continue;
        waiting.erase(request.spawnID);
        // The failed request is already erased and is not tried again. Those not yet reached wait
        // for the next update.
        if (!GetOnMount(frame.world, request, mount)) return;
    }
}

}  // namespace rr
