// The states that leave their owner's walking alone.
#include "ai/states/skill_cast.h"
#include "ai/states/target_search.h"
#include "characters/attributes/character_atb_tree.h"
#include "skills/character_skills.h"

namespace rr {

void LeavableState::Enter(FSMAgent& agent) { agent.state.enableEvent = true; }

void WaitState::Update(FSMAgent& agent) {
    if (curFrame < waitFrame) {
        ++curFrame;
    } else {
        agent.state.enableEvent = true;
    }
}

void SearchTargetState::Update(FSMAgent& agent) {
    TargetSearch search{.reference = agent.owner, .searchType = searchObjects, .location = targetLocation};
    // The nearest search looks its range up whether or not it restricts the search.
    if (searchObjects == SearchType::NearestEnemy) {
        search.askRange = [this, &agent]() -> std::optional<float> {
            const float range = agent.blackboard.Get<float>(agent.data.noName, searchRange);
            return isRangeRestricted ? std::optional(range) : std::nullopt;
        };
    }
    search.Run(agent);
}

void CastSkillState::Update(FSMAgent& agent) {
    const auto* running = agent.Own<CharacterRunningSkill>();
    if (!running) return;
    if (delayFrame <= 0) {
        agent.state.enableEvent = running->skillID == 0;
        return;
    }
    const SkillCast cast{.caster = agent.owner,
                         .specifiedSkill = castSpecifySkill ? std::optional(skillID) : std::nullopt,
                         .target = agent.context.target};
    if (cast.Attempt(agent) != SkillCast::Outcome::NotReady) delayFrame = 0;
}

// The tree as it was when the tick began, with the one attribute changed, replaces the owner's at playback.
void SetAtbState::Enter(FSMAgent& agent) {
    LeavableState::Enter(agent);
    const auto* tree = agent.Own<CharacterAtbTree>();
    if (!tree) return;
    CharacterAtbTree changed = *tree;
    changed.SetAtb(atbType, agent.blackboard.Get(agent.data.noName, value));
    agent.commands.Set(agent.owner, changed);
}

}  // namespace rr
