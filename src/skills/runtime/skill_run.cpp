/*
 * Runs the events queued on the run entities. ExecuteSkillEvents makes a short-lived SkillRun for
 * each queue that is not empty, and ExecuteQueue passes its events one by one through ExecuteEvent
 * to their nodes. Progress such as evtCallIndex is kept in the entity's SkillContext, so it
 * carries over to the next update although the SkillRun does not.
 */
#include "skills/runtime/skill_run.h"

#include "engine/core/log.h"
#include "skills/sfx_snapshot.h"

namespace rr {
namespace {

constexpr size_t kMaxEventsPerUpdate = 101;
constexpr int32_t kEffectIndicesPerRun = 2048;
constexpr int64_t kSkillSnapshotMark = int64_t{3} << 60;

}  // namespace

SkillRun::SkillRun(SkillEventHandle& handle, Entity entity, int32_t queryIndex)
    : world(handle.world),
      commands(handle.commands),
      random(handle.random),
      keys(handle.keys),
      context(handle.world.Get<SkillContext>(entity)),
      blackboard(handle.world.Get<Blackboard>(entity)),
      handle_(handle),
      triggers_(*world.Get<SkillEventData>(entity).triggers),
      hitTargets_(world.Get<Buffer<HitTargetEntity>>(entity)),
      lastHits_(handle.world.Get<Buffer<LastHitInfo>>(entity)),
      queryIndex_(queryIndex) {}

void SkillRun::ExecuteEvent(const SkillEventConfig& event) {
    if (!Read(event.active)) return;
    // Counted before the node runs, so a record it queues is numbered with its own event included.
    // An inactive event uses up no number.
    context.evtCallIndex = WrapAdd(context.evtCallIndex, 1);
    if (event.node) event.node(*this);
}

void SkillRun::ExecuteQueue(Buffer<SkillEvent>& queue) {
    context.breakThisFrame = false;
    for (size_t i = 0; i < queue.size() && !context.breakThisFrame; ++i) {
        // Positions 0 to 100 run; a queue of exactly 101 events finishes without the warning.
        if (i == kMaxEventsPerUpdate) {
            LogWarning("Count of skill events of Skill{} is {}. Is it too many?", context.skillID, queue.size());
            break;
        }
        ExecuteEvent(*queue[i].eventData);
    }
    context.breakThisFrame = false;
    // Events skipped by a break or by the limit are dropped here too, not kept for the next
    // update.
    queue.clear();
}

std::optional<Vec3> SkillRun::PositionOf(Entity entity) const {
    const auto* pose = world.Find<LocalTransform>(entity);
    return pose ? std::optional(pose->position) : std::nullopt;
}

int32_t SkillRun::EffectIndex() const {
    // The run at place 2, in its fifth event, gives 5 + 2 * 2048 = 4101.
    return WrapAdd(context.evtCallIndex, WrapMul(queryIndex_, kEffectIndicesPerRun));
}

int64_t SkillRun::RecordSnapshot(Entity snapshot) {
    // The counter goes up at once, while the buffer entry waits for playback, so two snapshots
    // recorded in one update still get different keys.
    const int64_t key = kSkillSnapshotMark | ++handle_.world.Get<GlobalSkillIndex>(handle_.sfxBBRecorder).snapshotCount;
    commands.Append(handle_.sfxBBRecorder, SFXBlackboardRecorder{key, snapshot});
    return key;
}

bool SkillRun::CanMakeTarget(Entity entity) const {
    return !context.woldNotHitSameEntity ||
           !hitTargets_.FindIf([&](const HitTargetEntity& hit) { return hit.hitTarget == entity; });
}

LastHitInfo* SkillRun::FindLastHit(int32_t hitID) const {
    return lastHits_.FindIf([&](const LastHitInfo& info) { return info.hitID == hitID; });
}

void SkillRun::SetLastHitInfo(const LastHitInfo& info) {
    // Keeps one entry per hitID, which is why FindLastHit can stop at the first match.
    if (LastHitInfo* known = FindLastHit(info.hitID)) {
        *known = info;
    } else {
        lastHits_.push_back(info);
    }
}

void ExecuteSkillEvents(SkillEventHandle& handle) {
    handle.world.Each<Buffer<SkillEvent>>().Run([&](Visit visit, Buffer<SkillEvent>& queue) {
        if (!queue.empty()) SkillRun(handle, visit.entity, visit.index).ExecuteQueue(queue);
    });
}

}  // namespace rr
