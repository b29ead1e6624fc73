// What the nodes that choose targets have in common: who may be chosen, and what happens to whoever is hit.
#pragma once

#include <span>

#include "skills/runtime/skill_run.h"

namespace rr {

enum class Hit_TargetType : int32_t { Enemy, Friend, All, Self };

// The agents among whom the owner finds targets of that type. All searches only the friends.
std::span<const SkillAgent> CandidatesFor(Hit_TargetType type, const SkillAgent& owner);
bool FitsTargetType(const SkillAgent& candidate, Hit_TargetType type, const SkillAgent& owner);

// Not forbidden to be selected, and not on the wall unless the run may select there.
bool IsWithinReach(const SkillAgent& candidate, const SkillContext& context);
// Not forbidden to be selected by that camp.
bool IsOpenToCamp(const SkillAgent& candidate, CharacterCamp camp);
bool IsAtLocation(const SkillAgent& candidate, TargetLocationType location);
// A character is immune to the kinds of hit in its filter.
bool IsImmune(const SkillAgent& candidate, int64_t hitFilter);

// Gives each place in turn the item of a place drawn below `partnerLimit`.
template <class T>
void Shuffle(std::vector<T>& items, size_t partnerLimit, Random& random) {
    for (T& item : items) std::swap(item, items[random.NextUInt(static_cast<uint32_t>(partnerLimit))]);
}

// One execution of a hit node. The Hit triggers run inside it, and may themselves be hit nodes; when those nest too
// deep, all of them are abandoned.
class SkillHit {
public:
    SkillHit(SkillRun& run, int32_t eventID, int32_t hitID);
    ~SkillHit();
    SkillHit(const SkillHit&) = delete;
    SkillHit& operator=(const SkillHit&) = delete;

    bool IsAbandoned() const { return run_.hitAbandoned_; }
    // Abandoned, or the run is ending.
    bool IsBreaking() const { return IsAbandoned() || run_.context.isBreak || run_.context.breakThisFrame; }
    // In a run that hits nobody twice: hit in an earlier update, or by this same event in this one.
    bool WasHit(Entity target) const;

    // Runs the Hit triggers of this hit's id with `target` as the hit target, and ends an effect that is destroyed on
    // hit.
    void OnHitEvent(Entity target);

private:
    SkillRun& run_;
    int32_t eventID_;
    int32_t hitID_;
};

}  // namespace rr
