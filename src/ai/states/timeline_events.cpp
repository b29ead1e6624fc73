// What the actions of a timeline do.
#include "ai/states/skill_cast.h"
#include "ai/states/target_search.h"
#include "ai/states/timeline_actions.h"
#include "skills/character_skills.h"

namespace rr {
namespace {

// Compares squared lengths, so the threshold is squared too. An agent without a MonsterMove counts
// as not bound elsewhere, which means the callers below give it no walk order at all.
bool IsBoundElsewhere(const FSMAgent& agent, Vec3 point) {
    const auto* move = agent.Own<MonsterMove>();
    return move && DistanceSq(move->targetPos, point) > kSameGoalDistanceSq;
}

}  // namespace

// The skill and its target are asked for only once the caster may cast.
void FSMEventCastSkill::EventCallback(FSMAgent& agent) const {
    const Blackboard& blackboard = agent.blackboard;
    SkillCast cast{.caster = entity.Read(blackboard)};
    if (cast.Readiness(agent) != SkillCast::Outcome::Ready) return;
    // The flag and the id are both read, but the id is handed over only when the flag is set.
    // Otherwise specifiedSkill keeps its default.
    const bool specify = castSpecifySkill.Read(blackboard);
    const int32_t id = skillID.Read(blackboard);
    if (specify) cast.specifiedSkill = id;
    cast.target = skillTarget.Read(blackboard);
    cast.targetPos = skillTargetPos.Read(blackboard);
    cast.Attempt(agent);
}

void FSMEventAllowStateJump::EventCallback(FSMAgent& agent) const {
    agent.state.enableEvent = allow.Read(agent.blackboard);
}

void FSMEventGetRunningSkillToBB::EventCallback(FSMAgent& agent) const {
    const auto* running = agent.world.Find<CharacterRunningSkill>(entity.Read(agent.blackboard));
    // An entity without the component leaves both outputs as they were; neither is cleared.
    if (!running) return;
    // An id alone is not enough: the skill's entity must be set too. An output without a name is
    // skipped.
    if (isRunning.IsNamed()) isRunning.Write(agent.blackboard, running->skillID != 0 && running->skillEntity);
    if (outputID.IsNamed()) outputID.Write(agent.blackboard, running->skillID);
}

void FSMEventSearchTarget::EventCallback(FSMAgent& agent) const {
    const Blackboard& blackboard = agent.blackboard;
    TargetSearch search{.reference = entity.Read(blackboard),
                        .searchType = searchType,
                        .location = spaceType.Read(blackboard),
                        .bodilessMayBeDrawn = true};
    // Both are looked up whether or not the range applies.
    search.askRange = [this, &blackboard]() -> std::optional<float> {
        const bool restricted = isRangeRestricted.Read(blackboard);
        const float range = searchRange.Read(blackboard);
        return restricted ? std::optional(range) : std::nullopt;
    };
    search.Run(agent);
}

void FSMEventGetPlayer::EventCallback(FSMAgent& agent) const {
    // With no friendly player this writes the null entity over whatever the output held.
    output.Write(agent.blackboard, agent.data.candidates.FriendlyPlayer());
}

void FSMEventFollowEntity::EventCallback(FSMAgent& agent) const {
    const auto gap = agent.GapTo(targetEntity.Read(agent.blackboard));
    if (!gap) return;
    const float stop = stopDistance.Read(agent.blackboard);
    // Within the stop distance the goal becomes the follower's own position, which halts it. With
    // a stop distance of 2, a gap of 5 heads for the target and a gap of 1.5 stays put.
    const Vec3 goal = gap->length > stop ? gap->to : gap->from;
    if (IsBoundElsewhere(agent, goal)) agent.WalkTo(goal, stop);
}

void FSMEventStopMove::EventCallback(FSMAgent& agent) const {
    const auto position = agent.Position();
    // Stopping is itself a walk order, to the ground point under the agent. One whose goal is
    // already about here gets no new order.
    if (position && IsBoundElsewhere(agent, *position)) agent.WalkTo(FlattenY(*position), kArrivalDistance);
}

void FSMEventBoolAssign::EventCallback(FSMAgent& agent) const {
    output.Write(agent.blackboard, input.Read(agent.blackboard));
}

}  // namespace rr
