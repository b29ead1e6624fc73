// Running a skill's or an effect's events, and what their nodes are given to work with.
#pragma once

#include "app/messages/event_dispatcher.h"
#include "app/messages/event_ids.h"
#include "engine/ecs/ecs.h"
#include "engine/math/random.h"
#include "skills/runtime/skill_config.h"

namespace rr {

// On the entity that carries the SFXBlackboardRecorder buffer.
struct GlobalSkillIndex {
    int32_t skillIndex = 0;     // runs so far in this level
    int64_t snapshotCount = 0;  // snapshots that nodes have recorded
};

// What all the events of one update share.
struct SkillEventHandle {
    World& world;
    CommandBuffer& commands;
    Random random;
    const SkillVariableKeys& keys;
    Entity sfxBBRecorder;
    Entity skillEffectManager;
};

// One run for the length of one update. A node changes the run's own variables and context at once, and everything
// else through `commands`, so no node sees what another has done to the world in the same update.
class SkillRun {
public:
    // `queryIndex` is the run's place among the runs, by which its damage is ordered.
    SkillRun(SkillEventHandle& handle, Entity entity, int32_t queryIndex);

    const World& world;
    CommandBuffer& commands;
    Random& random;
    const SkillVariableKeys& keys;
    SkillContext& context;
    Blackboard& blackboard;

    // Unless its `active` parameter is false. Nodes may call it.
    void ExecuteEvent(const SkillEventConfig& event);
    // Empties the queue. It stops early at a node that sets `breakThisFrame`, or after too many events.
    void ExecuteQueue(Buffer<SkillEvent>& queue);

    template <class T>
    T Read(const SharedVariableData<T>& parameter) const {
        return parameter.Read(blackboard);
    }
    Entity Owner() const { return blackboard.Get<Entity>(keys.owner); }
    Entity Target() const { return blackboard.Get<Entity>(keys.target); }
    Entity HitTarget() const { return blackboard.Get<Entity>(keys.hitTarget); }
    Entity SFXSelf() const { return blackboard.Get<Entity>(SkillBlackboardBaseVar::BaseEntity_SFXSelf); }
    Vec3 TargetPos() const { return blackboard.Get<Vec3>(keys.targetPos); }

    // Of the entity's LocalTransform, if it has one.
    std::optional<Vec3> PositionOf(Entity entity) const;

    template <MessageBody T>
    void Post(int32_t msgID, const T& body) {
        EventDispatcher::DispatchEvent(msgID, body, commands);
    }
    // For the damage step: a SkillHurtRecord, a SkillRecoveryRecord or an AddChaStateRequest.
    template <class Record>
    void QueueEffect(const Record& record) {
        commands.Append(handle_.skillEffectManager, record);
    }
    // The `index` of a record that is queued now.
    int32_t EffectIndex() const;
    // Gives the key under which an effect request can ask for the snapshot.
    int64_t RecordSnapshot(Entity snapshot);

    // Whom the run has hit in earlier updates, if it keeps count.
    const Buffer<HitTargetEntity>& HitTargets() const { return hitTargets_; }
    // False for one of those, if the run must not hit anyone twice.
    bool CanMakeTarget(Entity entity) const;
    const LastHitInfo* TryGetLastHitInfo(int32_t hitID) const { return FindLastHit(hitID); }
    void SetLastHitInfo(const LastHitInfo& info);

private:
    friend class SkillHit;

    struct EventHit {
        int32_t eventID;
        Entity target;
        bool operator==(const EventHit&) const = default;
    };

    LastHitInfo* FindLastHit(int32_t hitID) const;

    SkillEventHandle& handle_;
    const SkillTriggers& triggers_;
    const Buffer<HitTargetEntity>& hitTargets_;
    Buffer<LastHitInfo>& lastHits_;
    int32_t queryIndex_;
    std::vector<EventHit> hitsThisUpdate_;
    int hitDepth_ = 0;  // hit nodes that are running, one inside the other
    bool hitAbandoned_ = false;
};

// Runs every queue. They run one after the other, so that their draws come from one stream in one order.
void ExecuteSkillEvents(SkillEventHandle& handle);

}  // namespace rr
