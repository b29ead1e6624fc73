/*
 * Answers the tests that decide whether a character leaves its state. Each reads the world, the
 * tick's shared data and the machine's context through the agent. When a component that a test
 * needs is missing, the test fails, so a reversed condition then holds. HasTargetEvent alone
 * changes something: it may drop the target, and tests that run after it see none.
 */
#include "ai/fsm_conditions.h"

#include <algorithm>

#include "ai/fsm_agent.h"
#include "characters/forbid_flag.h"
#include "skills/auto_skill.h"

namespace rr {
namespace {

bool Compare(float value, CompareOperate compareOp, float limit) {
    switch (compareOp) {
        // Only Equal has a tolerance; the other comparisons are exact.
        case CompareOperate::Equal: return std::abs(value - limit) < kEpsilon;
        case CompareOperate::Less: return value < limit;
        case CompareOperate::LessEqual: return value <= limit;
        case CompareOperate::Greater: return value > limit;
        case CompareOperate::GreaterEqual: return value >= limit;
    }
    return false;
}

bool RangeCircleHoldsMonster(const FSMAgent& agent) {
    const auto* circle = agent.Own<AutoSkillRangeEntity>();
    const auto* monsters = circle ? agent.world.FindBuffer<InRangeMonster>(circle->entity) : nullptr;
    return monsters && !monsters->empty();
}

}  // namespace

bool HasTargetEvent::TriggerOnUpdate(FSMAgent& agent) const {
    const Entity target = agent.context.target;
    const auto* body = agent.world.Find<SkillAgent>(target);
    // A target without a SkillAgent counts as selectable, as long as it is alive.
    if (agent.data.IsAlive(target) && !(body && body->dynamicData.noSelected)) return true;
    // Going through SetTarget raises targetChanged and updates the blackboard. With no target to
    // begin with, it does nothing.
    agent.SetTarget(kNullEntity);
    return false;
}

bool HasEnemyInRangeEvent::TriggerOnUpdate(FSMAgent& agent) const {
    // In this mode distanceRange is not looked at.
    if (autoSkillRange) return RangeCircleHoldsMonster(agent);

    const auto* fight = agent.Own<CharacterFightData>();
    const auto position = agent.Position();
    if (!fight || !position) return false;
    const float range = distanceRange;
    // Measured to the opponent's edge: one whose centre is 5 away and whose radius is 1 is just
    // within a range of 4.
    return std::ranges::any_of(agent.data.candidates.OpponentsOf(fight->camp), [&](const TargetCandidate& other) {
        return other.selectable && other.body && other.position &&
               glm::distance(*position, *other.position) - other.body->radius <= range;
    });
}

bool IsSkillRunningEvent::TriggerOnUpdate(FSMAgent& agent) const {
    // A skill id of 0 means that none is running.
    const auto* running = agent.Own<CharacterRunningSkill>();
    return running && running->skillID != 0;
}

bool IsSkillCDEvent::TriggerOnUpdate(FSMAgent& agent) const {
    const auto* info = agent.Own<CharacterInfo>();
    const auto* loadout = agent.Own<Buffer<CharacterSkillInfo>>();
    // A missing loadout fails both ways, unlike an empty one, for which All holds.
    if (!info || !loadout) return false;
    const auto isCooling = [&](const CharacterSkillInfo& skill) {
        return SkillCDSharedDatas::Instance().GetCoolDownTime(info->index, skill.skillID) > 0;
    };
    switch (checkCDType) {
        case CheckType::OneOf: return std::ranges::any_of(loadout->Items(), isCooling);
        case CheckType::All: return std::ranges::all_of(loadout->Items(), isCooling);
    }
    return false;
}

bool PlayerDistanceEvent::TriggerOnUpdate(FSMAgent& agent) const {
    // The gap needs a skill agent on both sides. It is negative when the owner's centre lies
    // inside the player's radius.
    const auto gap = agent.GapTo(agent.data.candidates.FriendlyPlayer());
    return gap && Compare(gap->length, compareOp, distance);
}

bool IfTargetDistanceEvent::TriggerOnUpdate(FSMAgent& agent) const {
    const Entity target = agent.context.target;
    const auto from = agent.Position();
    const auto to = agent.PositionOf(target);
    if (!from || !to || !agent.world.Has<CharacterInfo>(target)) return false;
    // This one goes by the transforms, so a target without a skill agent is still measured, to its
    // centre.
    return Compare(glm::distance(*from, *to) - agent.RadiusOf(target), compareOp, distance);
}

bool IsTargetNoSelectedEvent::TriggerOnUpdate(FSMAgent& agent) const {
    const Entity target = agent.context.target;
    const auto* ownFight = agent.Own<CharacterFightData>();
    const auto* ownWall = agent.Own<OnTheWall>();
    const auto* fight = agent.world.Find<CharacterFightData>(target);
    const auto* wall = agent.world.Find<OnTheWall>(target);
    const auto* forbid = agent.world.Find<ForbidFlag>(target);
    if (!ownFight || !ownWall || !fight || !wall || !forbid) return false;
    // A target on the wall is ruled out only for an owner that is not on it. Otherwise the
    // target's forbid flags decide, and they are asked with whether both share a camp.
    return (wall->value && !ownWall->value) || IsHiddenFromAI(*forbid, fight->camp == ownFight->camp);
}

bool IfDistanceZEvent::TriggerOnUpdate(FSMAgent& agent) const {
    const auto position = agent.Position();
    if (!position) return false;
    const float alongZ = targetZ - position->z;
    // Both sides are squared, so the side of targetZ does not matter: with targetZ 10, standing at
    // 7 or at 13 gives 9, which equals a distance of 3 squared. The tolerance of Equal thus
    // applies to the squares.
    return Compare(alongZ * alongZ, compareOp, distance * distance);
}

}  // namespace rr
