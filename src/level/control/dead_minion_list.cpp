/*
 * Runs the wait between a unit's death and its return. A death makes a ghost, reserves a free
 * position for it, requests the marker and lists the unit; each update counts down, swaps the
 * loaded marker in and revives units whose time is up. Revival copies the ghost's pose to the
 * unit, hands the position over and only then destroys the ghost, which until then is the key to
 * the position. A fast revive only sets the time to zero, so both ways end in the same code.
 */
#include "level/control/dead_minion_list.h"

#include <algorithm>

#include "app/messages/event_manager.h"
#include "assets/entities/asset_load.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character_life.h"
#include "characters/character_motion.h"
#include "characters/character_rosters.h"
#include "characters/forbid_flag.h"
#include "engine/ecs/ecs.h"
#include "engine/math/rotation.h"
#include "level/control/unit_mirror.h"
#include "level/scene/minion_position.h"
#include "level/scene/restart_ai.h"
#include "level/unit_sfx.h"
#include "skills/auto_skill.h"
#include "skills/skill_agent.h"

namespace rr {
namespace {

constexpr const char* kMarkerPath = "Assets/Bundles/Prefabs/SFX/Skill/Marker3Loop";

// The first position with a marker that `occupant` holds; with the null entity, the first that is free.
Entity PositionHeldBy(World& world, Entity occupant) {
    for (const Entity position : world.Each<>().With<MinionPositionSpawnID, MinionPositionOccupied>().Entities()) {
        const bool hasMarker = world.Get<MinionPositionSpawnID>(position).spawnID >= 1;
        if (hasMarker && world.Get<MinionPositionOccupied>(position).occupiedEntity == occupant) return position;
    }
    return kNullEntity;
}

void UpdateMarker(World& world, DeadMinionInfo& info) {
    // The handle first names the load request. Once a result is attached to it, the instance takes
    // its place and the request is destroyed, so this happens once per marker.
    if (const auto* loaded = world.Find<AssetLoadResult>(info.sfxEntity)) {
        world.Destroy(std::exchange(info.sfxEntity, world.Instantiate(loaded->asset)));
    }
    if (auto* marker = world.Find<LocalTransform>(info.sfxEntity))
        marker->position = WorldPosition(world, info.mirrorEntity);
}

void DestroyGhost(World& world, const DeadMinionInfo& info) {
    world.Destroy(info.mirrorEntity);
    // An instance has a transform and a pending request has none, which tells the two stages
    // apart.
    const bool isShown = world.Has<LocalTransform>(info.sfxEntity);
    isShown ? world.Destroy(info.sfxEntity) : DestroyRequester(world, info.sfxEntity);
}

// It may fight again, but stays where it stands.
void ReleaseFromDeath(ForbidFlag& forbid) {
    using enum ForbidFlagType;
    for (const ForbidFlagType flag : {ForbidMove, ForbidSelected, ForbidSkill}) {
        forbid.SetForbidFlag(flag, SystemType::CharacterDeadSystem, false);
    }
    forbid.SetForbidFlag(ForbidMove, SystemType::CharacterSystem, true);
    forbid.SetForbidFlag(ForbidSelected, SystemType::CharacterSystem, false);
}

void BringToLife(World& world, Entity unit) {
    auto* attributes = world.Find<CharacterAtbTree>(unit);
    if (!attributes) return;  // merged or deleted meanwhile

    ReleaseFromDeath(world.Get<ForbidFlag>(unit));
    world.Set(unit, Murderer{});
    world.Set(unit, OnTheWall{true});
    world.Get<CharacterStatus>(unit).status = CharacterStatusType::Idle;
    attributes->SetAtb(AtbType::Hp, attributes->GetAtb(AtbType::MaxHp));
    if (auto* dead = world.Singleton<DeadEntityIndices>())
        dead->deadEntityIndices.erase(world.Get<CharacterInfo>(unit).index);

    if (!RestartAI(world, unit)) return;
    world.Set(world.ValueOr<AutoSkillRangeEntity>(unit).entity,
              AutoSkillRange{attributes->GetScaled(AtbType::AttackRange)});
}

void OnMinionRevive(World& world, const DeadMinionInfo& info) {
    const Entity unit = info.minionEntity;
    EventManager::Dispatch(EventIDs::EventRemoveDeadInfoFromHUD, DeadMinionRevive{unit}, true);

    // Taken before the ghost is destroyed, and used again for the effect after it is gone.
    const auto pose = world.ValueOr<LocalTransform>(info.mirrorEntity);
    world.Set(unit, pose);
    BringToLife(world, unit);
    world.Set(PositionHeldBy(world, info.mirrorEntity), MinionPositionOccupied{unit});
    DestroyGhost(world, info);
    RequestUnitSFX(world, unit, kUnitRevivedSfxID, kNullEntity, pose.position);
}

}  // namespace

void DeadMinionList::OnMinionDead(World& world, Entity unit) {
    const Entity ghost = CreateUnitMirror(world, unit);
    // Without a ghost the unit is not listed, so no revival is counted for it.
    if (!ghost) return;

    world.Add(ghost, world.ValueOr<SkillAgent>(unit));
    if (const Entity position = PositionHeldBy(world, kNullEntity)) {
        // Marked at once, so the next unit to die is given another position.
        world.Set(position, MinionPositionOccupied{ghost});
        world.Set(ghost,
                  LocalTransform{WorldPosition(world, position), world.ValueOr<LocalTransform>(unit).scale, Yaw(180)});
    }

    const DeadMinionInfo info{.minionEntity = unit,
                              .mirrorEntity = ghost,
                              .sfxEntity = world.Create(AssetLoadRequest{kMarkerPath}),
                              .time = world.ValueOr<MinionReviveTime>(unit).reviveTime};
    deadMinionInfos_.push_back(info);
    EventManager::Dispatch(EventIDs::EventAddDeadInfoToHUD, info, true);
}

bool DeadMinionList::OnMinionFastRevive(Entity unit) {
    const auto info = std::ranges::find(deadMinionInfos_, unit, &DeadMinionInfo::minionEntity);
    if (info == deadMinionInfos_.end()) return false;
    info->time = 0;
    return true;
}

void DeadMinionList::UpdateMinionDead(World& world, float deltaTime) {
    for (size_t i = 0; i < deadMinionInfos_.size();) {
        DeadMinionInfo& info = deadMinionInfos_[i];
        // With 0.01 seconds left and a frame of 0.016, the time becomes 0 and the unit revives in
        // this pass.
        info.time = std::max(0.0f, info.time - deltaTime);
        // Comes before the copy below, so that a marker loaded in this very frame is the one
        // destroyed with the ghost.
        UpdateMarker(world, info);
        if (info.time > 0) {
            ++i;
            continue;
        }
        // Copied because the erase shifts the next entry into the place `info` refers to. For the
        // same reason `i` stays as it is, and with two units due, both revive in this call.
        const DeadMinionInfo due = info;
        deadMinionInfos_.erase(deadMinionInfos_.begin() + static_cast<ptrdiff_t>(i));
        OnMinionRevive(world, due);
    }
}

void DeadMinionList::Clear(World& world) {
    // The list is emptied first and the loop runs over the old entries, which the range-for keeps
    // alive.
    for (const DeadMinionInfo& info : std::exchange(deadMinionInfos_, {})) DestroyGhost(world, info);
}

}  // namespace rr
