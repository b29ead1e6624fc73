// The nodes that choose whom a skill hits, and the one that says what a hit does.
#include <numeric>

#include "characters/forbid_flag.h"
#include "engine/core/log.h"
#include "engine/math/geometry.h"
#include "engine/math/rotation.h"
#include "skills/hits/hit_area.h"
#include "skills/hits/skill_hit.h"
#include "skills/nodes/skill_node.h"
#include "skills/skill_hurt.h"
#include "skills/targets/minion_pos_system.h"
#include "triggers/character_state.h"

namespace rr {
namespace {

// A pose on the ground plane. The y of these vectors is the z of the world, which NearbyStretch
// relies on.
struct GroundPose {
    Vec2 position;
    Vec2 forward;
};

std::optional<GroundPose> FindGroundPose(const World& world, Entity entity) {
    const auto* local = world.Find<LocalTransform>(entity);
    // Without a parent the local transform is the world pose and can be used directly. With one it
    // is relative to that parent, so LocalToWorld is read. Nothing is returned when neither gives
    // a pose.
    if (local && !world.Has<Parent>(entity)) return {{ToGround(local->position), ToGround(local->Forward())}};
    const auto* pose = world.Find<LocalToWorld>(entity);
    if (!pose) return std::nullopt;
    return {{ToGround(pose->Position()), ToGround(Forward(pose->Rotation()))}};
}

bool Touches(const HitArea& area, const SkillAgent& agent) {
    // Height is dropped, so an agent above or below the area counts as if it stood level with it.
    // Its radius takes part, so touching with the edge is enough.
    return area.Touches(ToGround(agent.dynamicData.position), agent.radius);
}

// Places in a list of agents, from `begin` to before `end`.
struct Stretch {
    size_t begin;
    size_t end;
};

// Where in the list the agents are that the area might touch. The enemies, who can be thousands, are sorted by z.
Stretch NearbyStretch(std::span<const SkillAgent> agents, const HitArea& area) {
    const SkillAgentSharedDatas& shared = SkillAgentSharedDatas::Instance();
    // The enemy list is recognised by its address. Another list is taken whole, as the search
    // below needs descending z.
    if (agents.data() != shared.enemyAgentArray.data()) return {0, agents.size()};
    const auto countAbove = [&](float z) -> size_t {
        const auto isAbove = [z](const SkillAgent& agent) { return agent.dynamicData.position.z > z; };
        // Counts the agents with a greater z by binary search, which is right only while the list
        // runs from high z to low.
        return std::ranges::partition_point(agents, isAbove) - agents.begin();
    };
    // The largest enemy radius widens the reach, so that an enemy whose centre is outside but
    // whose edge is inside is not cut off.
    const float reach = area.Reach(shared.maxEnemyRadius);
    // With the centre at 10, a reach of 3 and enemies at 15, 12, 9 and 6, one is above 13 and
    // three are above 7, so the stretch is places 1 and 2.
    return {countAbove(area.srcPosition.y + reach), countAbove(area.srcPosition.y - reach)};
}

// An execution finds a pose, builds a Strike from it, and tests either one candidate or a whole
// list. The members are filled from the row in order of declaration, which matters where one uses
// another.
struct EventBaseSkillHit : BaseSkillEvent {
    SharedEntityData bindEntity = RequiredEntity(1);
    Hit_Shape hitShape = Choice(1, Hit_Shape::Circle, Hit_Shape::Fan);
    SharedFloatData size = Float(2);  // a radius, or a rectangle's length
    // Slot 3 has three readings: an angle for a fan, a width for a rectangle and a flag for a
    // circle. The shape must therefore be checked before one of them is used.
    SharedIntData angleFan = Int(3);
    SharedFloatData widthRect = Float(3);
    SharedBoolData dynamicHit = Bool(3);
    bool multiHit = Literal(5) > 0;
    Hit_TargetType hitTargetType = Choice(6, Hit_TargetType::Self);
    SharedIntData hitID = HitID(7);
    // HitsMany uses multiHit and hitTargetType, so both must stay declared above this member.
    SharedIntData maxHitCount = HitsMany() ? Count(8) : Int(8);  // negative for no limit
    SharedFloatData zOffset = Float(9);
    int64_t hitFilterType = row->eventLongParam1;

    bool HitsMany() const { return multiHit && hitTargetType != Hit_TargetType::Self; }

    // One execution.
    struct Strike {
        SkillRun& run;
        SkillHit& hit;
        const SkillAgent& owner;
        GroundPose source;
        bool isDynamic = false;
        std::optional<Vec2> sweptFrom;
    };

    void operator()(SkillRun& run) const {
        const Entity bound = run.Read(bindEntity);
        const auto source = FindGroundPose(run.world, bound);
        if (!source) {
            return LogError(
                "Could not find translation or direction in Skill({}). Blackboard: {}. bindEntity: Entity({}:{})",
                run.context.skillID, bindEntity.key.Name(), bound.index, bound.version);
        }
        const auto* owner = run.world.Find<SkillAgent>(run.Owner());
        if (!owner) return;

        const int32_t id = run.Read(hitID);
        SkillHit hit(run, row->id, id);
        Strike strike{run, hit, *owner, *source, hitShape == Hit_Shape::Circle && run.Read(dynamicHit)};
        const LastHitInfo* last = strike.isDynamic ? run.TryGetLastHitInfo(id) : nullptr;
        // A moving circle of radius 1 that has gone 3 since its last strike leaves a gap between
        // the two places, as 3 is more than 2. The area then sweeps from the old place; after a
        // move of 1.5 the circles overlap and no sweep is needed.
        if (last && glm::distance(last->lastHitPos, source->position) > 2 * run.Read(size)) {
            strike.sweptFrom = last->lastHitPos;
        }

        if (HitsMany()) {
            HitMany(strike);
        } else if (const SkillAgent* candidate = OnlyCandidate(strike)) {
            if (Touches(Area(strike), *candidate) && Fits(strike, *candidate)) {
                hit.OnHitEvent(candidate->dynamicData.entity);
            }
        } else {
            return;
        }
        // Written last, because the sweep above needs the position of the strike before.
        if (strike.isDynamic) run.SetLastHitInfo({id, source->position});
    }

    HitArea Area(const Strike& strike) const {
        HitArea area{hitShape, strike.source.position, strike.source.forward};
        if (hitShape == Hit_Shape::Rect) {
            area.length = strike.run.Read(size);
            area.width = strike.run.Read(widthRect);
            // A positive offset starts the rectangle behind the source: facing (0, 1) from (0, 0),
            // an offset of 2 moves it to (0, -2).
            area.srcPosition -= strike.run.Read(zOffset) * NormalizeSafe(area.srcForward);
        } else {
            area.radius = strike.run.Read(size);
            area.halfAngle = hitShape == Hit_Shape::Fan ? strike.run.Read(angleFan) : 0;
            area.sweptFrom = strike.sweptFrom;
        }
        return area;
    }

    bool Fits(const Strike& strike, const SkillAgent& candidate) const {
        return IsOpenToCamp(candidate, strike.owner.camp) && FitsTargetType(candidate, hitTargetType, strike.owner);
    }

    bool IsEligible(const Strike& strike, const SkillAgent& candidate) const {
        return IsWithinReach(candidate, strike.run.context) && !IsImmune(candidate, hitFilterType) &&
               !strike.hit.WasHit(candidate.dynamicData.entity);
    }

    // The caster itself or the skill's target; null when that one is ruled out.
    const SkillAgent* OnlyCandidate(const Strike& strike) const {
        if (hitTargetType == Hit_TargetType::Self) {
            // The caster is tested here for an earlier hit alone; reach and immunity are not
            // asked.
            return strike.hit.WasHit(strike.run.Owner()) ? nullptr : &strike.owner;
        }
        const auto* target = strike.run.world.Find<SkillAgent>(strike.run.Target());
        return target && IsEligible(strike, *target) ? target : nullptr;
    }

    void HitMany(const Strike& strike) const {
        const auto agents = CandidatesFor(hitTargetType, strike.owner);
        const int32_t maxHit = strike.run.Read(maxHitCount);
        // A positive limit calls for a random choice among the agents, so their places are
        // shuffled. With no limit, or for a moving circle, this list stays empty and the agents
        // are taken in their own order.
        std::vector<uint32_t> shuffled(maxHit >= 1 && !strike.isDynamic ? agents.size() : 0);
        std::iota(shuffled.begin(), shuffled.end(), 0);
        Shuffle(shuffled, shuffled.size() - 1, strike.run.random);

        const TargetLocationType location = strike.run.Read(strike.run.context.targetLocationType);
        HitArea area = Area(strike);
        Stretch nearby = NearbyStretch(agents, area);
        const bool inOrder = shuffled.empty();
        int32_t hits = 0;
        // In order, the walk can keep to the nearby stretch. Shuffled places are spread over the
        // list, so it is walked whole and the places outside the stretch are passed over below.
        // The end is read anew in each round because a hit can move it.
        for (size_t i = inOrder ? nearby.begin : 0; i < (inOrder ? nearby.end : agents.size()); ++i) {
            const size_t place = inOrder ? i : shuffled[i];
            if (place < nearby.begin || place >= nearby.end || !Touches(area, agents[place])) continue;
            // The limit is compared for equality, so a negative one is never met, and 0 stops at
            // the first agent touched, before a hit.
            if (hits == maxHit || strike.hit.IsBreaking()) return;
            const SkillAgent& candidate = agents[place];
            if (!IsAtLocation(candidate, location) || !Fits(strike, candidate) || !IsEligible(strike, candidate)) {
                continue;
            }
            strike.hit.OnHitEvent(candidate.dynamicData.entity);
            ++hits;
            // The Hit triggers may have changed the variables that give the sizes.
            area = Area(strike);
            nearby = NearbyStretch(agents, area);
        }
    }
};

struct EventBaseSkillEffect : BaseSkillEvent {
    enum class SkillEffectType : int32_t { None, Hurt, Recovery, ChaState };

    // Stands first because later members use it to read their slots: slot 2 is a rate or a state
    // ID, slot 4 an element or a kind of recovery.
    SkillEffectType skillEffectType = Choice(1, SkillEffectType::ChaState, SkillEffectType::Hurt);
    SharedIntData rate = Int(2);  // percent
    SharedIntData additive = Int(3);
    ElementDamageType elementDamageType = skillEffectType == SkillEffectType::Hurt && Literal(4) != 0
                                              ? Choice(4, ElementDamageType::Energy, ElementDamageType::Physical)
                                              : ElementDamageType::None;
    RecoveryType recoveryType =
        skillEffectType == SkillEffectType::Recovery ? Choice(4, RecoveryType::CurHpPct) : RecoveryType{};
    HurtPctType hurtPctType = Choice(5, HurtPctType::CurHpPct);
    SharedIntData hurtPctRate = Int(6);
    SharedIntData chaStateID = skillEffectType == SkillEffectType::ChaState ? IdOf("StateGroup", 2) : SharedIntData{};

    void operator()(SkillRun& run) const {
        const Entity src = run.Owner();
        const Entity target = run.HitTarget();
        const auto* source = run.world.Find<CharacterInfo>(src);
        const auto* forbid = run.world.Find<ForbidFlag>(target);
        // A target without a ForbidFlag takes no effect of any kind, though the flag itself is
        // consulted for Hurt alone.
        if (!source || !forbid) return;

        const int32_t skillID = run.context.skillID;
        if (skillEffectType == SkillEffectType::Hurt && !forbid->IsForbid(ForbidFlagType::ForbidHurt)) {
            // Nothing is applied here. The record keeps the values that the variables have now,
            // and its index decides its turn when SkillHurtSystem sorts the queue.
            run.QueueEffect(SkillHurtRecord{run.EffectIndex(), skillID, src, target, run.Read(additive), run.Read(rate),
                                            hurtPctType, run.Read(hurtPctRate), elementDamageType});
        } else if (skillEffectType == SkillEffectType::Recovery) {
            run.QueueEffect(SkillRecoveryRecord{run.EffectIndex(), skillID, src, target, recoveryType,
                                                run.Read(additive), run.Read(rate)});
        } else if (skillEffectType == SkillEffectType::ChaState) {
            run.QueueEffect(AddChaStateRequest{run.Read(chaStateID), source->index, target, src});
        }
    }
};

// Creates the variable, and does not count.
struct EventRecordHitCount : BaseSkillEvent {
    BlackboardKey hitID = Output(1);

    void operator()(SkillRun& run) const {
        // Writing back what was read keeps an existing value and gives a new variable the default.
        // Outside a hit nothing is created.
        if (run.HitTarget()) run.blackboard.Set(hitID, run.blackboard.Get<int32_t>(hitID));
    }
};

struct EventHitOnTheWall : BaseSkillEvent {
    bool isRandomHit = Literal(1) == 1;
    SharedIntData hitMaxCount = Count(2);
    SharedIntData hitID = HitID(4);
    int64_t hitFilterType = row->eventLongParam1;

    void operator()(SkillRun& run) const {
        const auto* owner = run.world.Find<SkillAgent>(run.Owner());
        if (!owner) return;
        std::vector<const SkillAgent*> candidates;
        for (const SkillAgent& agent : SkillAgentSharedDatas::Instance().friendAgentArray) {
            // Pointers into the shared array are kept, so the array must not be resized while the
            // hits run. An agent without OnTheWall gets the default value.
            if (run.world.ValueOr<OnTheWall>(agent.dynamicData.entity).value) candidates.push_back(&agent);
        }
        if (isRandomHit) Shuffle(candidates, candidates.size() - 1, run.random);

        SkillHit hit(run, row->id, run.Read(hitID));
        const TargetLocationType location = run.Read(run.context.targetLocationType);
        int32_t hitsLeft = run.Read(hitMaxCount);
        for (const SkillAgent* candidate : candidates) {
            if (hitsLeft <= 0 || hit.IsBreaking()) return;
            // There is no area and no test of reach; being on the wall takes their place. An agent
            // that fails here does not use up the limit.
            if (candidate->dynamicData.noSelected || !IsAtLocation(*candidate, location) ||
                !IsOpenToCamp(*candidate, owner->camp) || IsImmune(*candidate, hitFilterType) ||
                hit.WasHit(candidate->dynamicData.entity)) {
                continue;
            }
            hit.OnHitEvent(candidate->dynamicData.entity);
            --hitsLeft;
        }
    }
};

// The occupied points first and the free ones after them, each in random order.
void SortPrioritizeOccupied(std::vector<MinionPosInfo>& points, Random& random) {
    const auto isOccupied = [](const MinionPosInfo& point) { return static_cast<bool>(point.occupiedEntity); };
    const auto count = static_cast<uint32_t>(points.size());
    uint32_t occupied = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // While i equals occupied, the next occupied point is fetched to place i. When none is
        // left, occupied stops growing and the search is not repeated.
        const auto next = i == occupied ? std::find_if(points.begin() + i, points.end(), isOccupied) : points.end();
        if (next != points.end()) std::swap(points[occupied++], *next);
        // Place i is then swapped within its own group. For free, occupied, free, occupied, the
        // fetches put the two occupied points in places 0 and 1, which mix with each other, and
        // places 2 and 3 mix likewise. In the second case occupied is at most i, so the range
        // drawn from is never empty.
        std::swap(points[i],
                  points[i < occupied ? random.NextUInt(i + 1) : occupied + random.NextUInt(count - occupied)]);
    }
}

// Its hit targets are the points, not the units on them.
struct EventHitMinionPos : BaseSkillEvent {
    enum class MinionPosType : int32_t { All, OnTheWall, Occupied, NotOccupied };
    enum class HitMethod : int32_t { RandomHit, PrioritizeOccupied, SpecPosIndex };

    MinionPosType minionPosType = Choice(1, MinionPosType::NotOccupied);
    HitMethod hitMethod = Choice(2, HitMethod::SpecPosIndex);
    SharedIntData hitMaxCount = Count(3);
    SharedIntData hitID = HitID(4);
    SharedIntData minionPosID = Int(5);

    bool Matches(const MinionPosInfo& point) const {
        return minionPosType == MinionPosType::All ||
               (minionPosType == MinionPosType::OnTheWall && point.spawnID >= 1) ||
               minionPosType == (point.occupiedEntity ? MinionPosType::Occupied : MinionPosType::NotOccupied);
    }

    void operator()(SkillRun& run) const {
        std::vector<MinionPosInfo> points;
        for (const MinionPosInfo& point : *run.world.Singleton<Buffer<MinionPosInfo>>()) {
            if (hitMethod == HitMethod::SpecPosIndex && point.id != run.Read(minionPosID)) continue;
            // The points are copied, so what the hits change in the buffer does not disturb the
            // loop below.
            if (Matches(point)) points.push_back(point);
        }
        if (hitMethod == HitMethod::RandomHit) Shuffle(points, points.size(), run.random);
        if (hitMethod == HitMethod::PrioritizeOccupied) SortPrioritizeOccupied(points, run.random);

        SkillHit hit(run, row->id, run.Read(hitID));
        int32_t hitsLeft = run.Read(hitMaxCount);
        for (const MinionPosInfo& point : points) {
            if (hitsLeft-- <= 0 || hit.IsBreaking()) return;
            hit.OnHitEvent(point.entity);
        }
    }
};

// A circle that can prefer the healthiest. It hits even while the run is ending.
struct EventConditionalHit : BaseSkillEvent {
    SharedEntityData bindEntity = RequiredEntity(1);
    SharedIntData hitID = HitID(2);
    SharedFloatData radius = Float(3);
    SharedIntData maxHitCount = Count(4);
    Hit_TargetType hitTargetType = Choice(5, Hit_TargetType::Self);
    bool isHpBigToSmall = Literal(6) == 0;
    int64_t hitFilterType = row->eventLongParam1;

    void operator()(SkillRun& run) const {
        const Entity bound = run.Read(bindEntity);
        if (!bound) return;
        const auto centre = FindGroundPose(run.world, bound);
        if (!centre) return LogError("Could not find translation or direction in Skill({})", run.context.skillID);
        const auto* owner = run.world.Find<SkillAgent>(run.Owner());
        if (!owner) return;

        SkillHit hit(run, row->id, run.Read(hitID));
        const TargetLocationType location = run.Read(run.context.targetLocationType);
        int32_t hitsLeft = run.Read(maxHitCount);
        // The list is made and sorted once, before the first hit, so a trigger that changes the
        // radius has no effect on this execution, unlike in EventBaseSkillHit.
        for (const SkillAgent* candidate :
             Inside({.srcPosition = centre->position, .radius = run.Read(radius)}, *owner)) {
            // Here a negative limit means no hits.
            if (hitsLeft <= 0 || hit.IsAbandoned()) return;
            if (!IsWithinReach(*candidate, run.context) || !IsOpenToCamp(*candidate, owner->camp) ||
                !FitsTargetType(*candidate, hitTargetType, *owner) || !IsAtLocation(*candidate, location) ||
                IsImmune(*candidate, hitFilterType) || hit.WasHit(candidate->dynamicData.entity)) {
                continue;
            }
            hit.OnHitEvent(candidate->dynamicData.entity);
            --hitsLeft;
        }
    }

    std::vector<const SkillAgent*> Inside(const HitArea& circle, const SkillAgent& owner) const {
        const auto agents = CandidatesFor(hitTargetType, owner);
        const auto [begin, end] = NearbyStretch(agents, circle);
        std::vector<const SkillAgent*> inside;
        for (size_t i = begin; i < end; ++i) {
            if (Touches(circle, agents[i])) inside.push_back(&agents[i]);
        }
        if (isHpBigToSmall) {
            // The sort is stable, so agents with equal health keep their list order: 50, 80, 50
            // becomes 80, then the first 50, then the second.
            std::ranges::stable_sort(inside, std::greater(), [](const auto* agent) { return agent->dynamicData.hp; });
        }
        return inside;
    }
};

// clang-format off
RR_REGISTER_SKILL_NODES(
    Node<EventBaseSkillHit>(SkillEventType::Hit),
    Node<EventBaseSkillEffect>(SkillEventType::SkillEffect),
    Node<EventRecordHitCount>(SkillEventType::RecordHitCount),
    Node<EventHitOnTheWall>(SkillEventType::HitOnTheWall),
    Node<EventHitMinionPos>(SkillEventType::HitMinionPos),
    Node<EventConditionalHit>(SkillEventType::ConditionalHit));
// clang-format on

}  // namespace
}  // namespace rr
