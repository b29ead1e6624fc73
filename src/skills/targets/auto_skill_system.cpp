/*
 * Gathers the selectable units of the enemy camp once per update, then tests every range circle
 * against that list on the workers. CollectEnemies has to come before UpdateRanges, which only
 * reads enemyEntities_ and so can share it between jobs. Each circle ends up with its list of
 * units in range, and from that and the owner's running skill comes the fight state, whose changes
 * are sent as events. A level pause stops these two steps, while circles go on following their
 * owners and panel rows are still added.
 */
#include "skills/targets/auto_skill_system.h"

#include "app/messages/event_dispatcher.h"
#include "app/messages/event_ids.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character.h"
#include "characters/forbid_flag.h"
#include "engine/ecs/ecs.h"
#include "engine/math/geometry.h"
#include "level/level_global_data.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

// The candidates all belong to the Enemy camp, so an owner of that camp is judged by the same-camp
// flag and any other owner by the different-camp flag. Distances are compared squared, and the
// edge counts as inside: with a range of 3, a squared distance of 9 is listed.
void ListInRange(std::span<const AutoSkillSystem::MonsterInfo> enemies, CharacterCamp ownCamp, Vec3 centre, float range,
                 Buffer<InRangeMonster>& inRange) {
    const bool isSameCamp = ownCamp == CharacterCamp::Enemy;
    for (const auto& enemy : enemies) {
        const bool selectable = isSameCamp ? enemy.enableSelectBySameCamp : enemy.enableSelectByDiffCamp;
        if (selectable && GroundDistanceSq(centre, enemy.position) <= range * range) {
            inRange.push_back({enemy.monsterEntity, enemy.position});
        }
    }
}

// Sends an event only when the state changes, but advances the time in every call. One of the two
// times is always 0: with steps of 0.5, two fighting updates give a fightTime of 0.5 and then 1.0,
// and the next idle one sets it to 0 and nonFightTime to 0.5.
void AdvanceFightState(AutoSkillFightState& state, bool fighting, Entity owner, float deltaTime,
                       CommandBuffer& commands) {
    const FightStateType next = fighting ? FightStateType::isFighting : FightStateType::nonFighting;
    if (state.fightState != next) {
        EventDispatcher::DispatchEvent(fighting ? EventIDs::EventTriggerEnterFight : EventIDs::EventTriggerExitFight,
                                       TriggerParams{.target = owner}, commands);
    }
    state = {next, fighting ? state.fightTime + deltaTime : 0, fighting ? 0 : state.nonFightTime + deltaTime};
}

void FollowOwners(World& world) {
    world.Each<const AutoSkillRangeOwner>().Run([&](Entity circle, const AutoSkillRangeOwner& link) {
        // A circle whose owner has no pose stays where it was.
        if (const auto* pose = world.Find<LocalToWorld>(link.owner)) {
            // Set through a command buffer, as the loop is still walking the circles.
            world.StartCommands().Set(circle, LocalTransform{pose->Position()});
        }
    });
}

// The first minion met decides its group's row, with the last skill in its buffer or a default one
// if it has none. A group that already has a row is passed over.
void AddPanelRows(World& world, std::vector<CharacterSkillPanelInfo>& rows) {
    world.Each<const CharacterInfo, const Buffer<CharacterSkillInfo>>().With<Minion>().Run(
        [&](const CharacterInfo& info, const Buffer<CharacterSkillInfo>& skills) {
            if (std::ranges::count(rows, info.groupID, &CharacterSkillPanelInfo::groupID) > 0) return;
            rows.push_back({skills.empty() ? CharacterSkillInfo{} : skills.back(), info.groupID});
        });
}

}  // namespace

void AutoSkillSystem::OnUpdate(Frame& frame) {
    if (!LevelGlobalData::Instance().levelPause) {
        CollectEnemies(frame.world);
        UpdateRanges(frame);
    }
    FollowOwners(frame.world);
    AddPanelRows(frame.world, frame.world.Get<CharacterSkillPanelInfos>(Self()).skillInfos);
}

void AutoSkillSystem::CollectEnemies(World& world) {
    world.Each<const CharacterFightData, const LocalToWorld, const ForbidFlag>()
        .InBatchesOf(kLightBatchSize)
        .ParallelCollect(enemyEntities_,
                         [](Entity entity, const CharacterFightData& fight, const LocalToWorld& pose,
                            const ForbidFlag& forbid) -> std::optional<MonsterInfo> {
                             using enum ForbidFlagType;
                             // ForbidSelected shuts a unit out for everyone. The two camp flags
                             // are carried along instead, because their effect depends on which
                             // owner is looking.
                             if (fight.camp != CharacterCamp::Enemy || forbid.IsForbid(ForbidSelected))
                                 return std::nullopt;
                             return MonsterInfo{entity, pose.Position(), !forbid.IsForbid(ForbidSelectedBySameCamp),
                                                !forbid.IsForbid(ForbidSelectedByDiffCamp)};
                         });
}

void AutoSkillSystem::UpdateRanges(Frame& frame) const {
    // The work for a circle grows with the number of enemies, so batches shrink as the list grows:
    // 99 enemies give 101 circles a batch, 9,999 give 2. The added ones prevent a division by zero
    // and a batch of none.
    constexpr size_t kEnemyTestsPerBatch = 10'000;
    const World& world = frame.world;
    frame
        .Each<AutoSkillRange, Buffer<InRangeMonster>, AutoSkillFightState, const AutoSkillRangeOwner,
              const LocalTransform>()
        .InBatchesOf(1 + kEnemyTestsPerBatch / (1 + enemyEntities_.size()))
        .Parallel(frame.world.StartCommands(),
                  [&](Job job, AutoSkillRange& circle, Buffer<InRangeMonster>& inRange, AutoSkillFightState& state,
                      const AutoSkillRangeOwner& link, const LocalTransform& pose) {
                      // Without attributes the circle keeps the range it had.
                      if (const auto* attributes = world.Find<CharacterAtbTree>(link.owner)) {
                          circle.range = attributes->GetScaled(AtbType::AttackRange);
                      }
                      // Cleared before the early returns, so that an owner without fight data is
                      // not left with an old list.
                      inRange.clear();
                      const auto* fight = world.Find<CharacterFightData>(link.owner);
                      if (!fight) return;
                      ListInRange(enemyEntities_, fight->camp, pose.position, circle.range, inRange);

                      const auto* running = world.Find<CharacterRunningSkill>(link.owner);
                      if (!running) return;
                      // A running skill counts as fighting even after the last enemy has left the
                      // range.
                      const bool fighting = !inRange.empty() || running->skillEntity;
                      AdvanceFightState(state, fighting, link.owner, frame.deltaTime, job.commands);
                  });
}

}  // namespace rr
