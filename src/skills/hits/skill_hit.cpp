/*
 * Decides which agents a hit node may choose, and carries out what follows when one is hit. The
 * free functions are separate tests on one candidate, for a node to combine. A SkillHit lives as
 * long as one execution of a node, and OnHitEvent may execute further nodes inside it. All of
 * these share the depth, the abandoned flag and the list of this update's hits through their
 * SkillRun.
 */
#include "skills/hits/skill_hit.h"

#include "app/util/reach.h"
#include "engine/core/log.h"
#include "presentation/effects/sfx.h"

namespace rr {
namespace {

// Bounds the recursion of a hit whose trigger leads back to the same hit, which would otherwise go
// on until the stack ran out.
constexpr int kMaxHitDepth = 32;

}  // namespace

// The type is relative to the owner, the two arrays are not: Enemy for a friend and Friend for an
// owner of the other camp both lead to the enemy array.
std::span<const SkillAgent> CandidatesFor(Hit_TargetType type, const SkillAgent& owner) {
    const bool ownerIsFriend = owner.camp == CharacterCamp::Friend;
    const bool wantsEnemies = type == (ownerIsFriend ? Hit_TargetType::Enemy : Hit_TargetType::Friend);
    const SkillAgentSharedDatas& agents = SkillAgentSharedDatas::Instance();
    return wantsEnemies ? agents.enemyAgentArray : agents.friendAgentArray;
}

bool FitsTargetType(const SkillAgent& candidate, Hit_TargetType type, const SkillAgent& owner) {
    switch (type) {
        case Hit_TargetType::Enemy: return candidate.camp != owner.camp;
        case Hit_TargetType::Friend: return candidate.camp == owner.camp;
        case Hit_TargetType::All: return true;
        case Hit_TargetType::Self: return candidate.dynamicData.entity == owner.dynamicData.entity;
    }
    return false;
}

// A ban on selection comes first, so the trait for the wall does not lift it.
bool IsWithinReach(const SkillAgent& candidate, const SkillContext& context) {
    if (candidate.dynamicData.noSelected) return false;
    if (!candidate.dynamicData.onTheWall) return true;
    if (!HasTrait(context.skillTraitType, SkillTraitType::SelectOnTheWall)) return false;
    MarkRan(SkillTraitType::SelectOnTheWall);
    return true;
}

bool IsOpenToCamp(const SkillAgent& candidate, CharacterCamp camp) {
    return !(candidate.camp == camp ? candidate.dynamicData.noSelectedBySameCamp
                                    : candidate.dynamicData.noSelectedByDiffCamp);
}

bool IsAtLocation(const SkillAgent& candidate, TargetLocationType location) {
    if (location == TargetLocationType::SkyOnly) return candidate.dynamicData.spaceType == SpaceType::Sky;
    if (location == TargetLocationType::GroundOnly) return candidate.dynamicData.spaceType == SpaceType::Ground;
    return true;
}

// One shared bit is enough: a filter of 6 stops a hit of 4 but not a hit of 1. The unsigned cast
// keeps a filter with its top bit set from spreading into the upper half of the 64 bits.
bool IsImmune(const SkillAgent& candidate, int64_t hitFilter) {
    return (static_cast<uint32_t>(candidate.hitFilter) & hitFilter) != 0;
}

// The depth is counted even past the limit, since the destructor runs for this object too and
// takes one off.
SkillHit::SkillHit(SkillRun& run, int32_t eventID, int32_t hitID) : run_(run), eventID_(eventID), hitID_(hitID) {
    if (++run_.hitDepth_ <= kMaxHitDepth) return;
    run_.hitAbandoned_ = true;
    LogError("[SkillHit.Hit] Hits nest more than {} deep. Skill id is {}. Skill event id {}.", kMaxHitDepth,
             run_.context.skillID, eventID);
}

// The flag stays up until the outermost hit ends, so that every level in between sees it and
// stops.
SkillHit::~SkillHit() {
    if (--run_.hitDepth_ == 0) run_.hitAbandoned_ = false;
}

bool SkillHit::WasHit(Entity target) const {
    return !run_.CanMakeTarget(target) ||
           std::ranges::count(run_.hitsThisUpdate_, SkillRun::EventHit{eventID_, target}) > 0;
}

void SkillHit::OnHitEvent(Entity target) {
    if (IsAbandoned()) return;
    SkillContext& context = run_.context;
    if (context.woldNotHitSameEntity) {
        // Noted before the triggers run, so that WasHit already knows of it if this same event is
        // executed again inside them.
        run_.hitsThisUpdate_.push_back({eventID_, target});
        run_.commands.Append(context.self, HitTargetEntity{target});
    }

    run_.blackboard.Set(run_.keys.hitTarget, target);
    for (const SkillEventConfig& event : run_.triggers_.triggersHit) {
        // Asked again before each trigger, because the one before may have nested too deep.
        if (!IsAbandoned() && run_.Read(event.triggerIntParam1) == hitID_) run_.ExecuteEvent(event);
    }
    run_.blackboard.Set(run_.keys.hitTarget, kNullEntity);

    // Only after the triggers, which therefore still run for the hit that ends the effect. The
    // break flags make IsBreaking true at once, without waiting for the finish tag.
    if (run_.world.ValueOr<SFXTrait>(context.self).IsTrait(ChildObjectTrait::DestroyOnHit)) {
        run_.commands.Add<SkillFinishTag>(context.self);
        context.isBreak = context.breakThisFrame = true;
    }
}

}  // namespace rr
