// The cast that the CastSkill state and the timeline event of that name share.
#pragma once

#include <optional>

#include "ai/fsm_agent.h"

namespace rr {

struct SkillCast {
    enum class Outcome { Requested, Forbidden, NotReady, Ready };

    Entity caster;                          // need not be the machine's owner
    std::optional<int32_t> specifiedSkill;  // without one, the first ready skill of the caster's loadout
    Entity target;
    Vec3 targetPos{0};

    // Whether the caster may cast at all, whichever skill: Ready, Forbidden or NotReady.
    Outcome Readiness(const FSMAgent& agent) const;

    // The cooldowns that count are the caster's, and the pre-cooldowns the agent's. Never Ready.
    Outcome Attempt(FSMAgent& agent) const;
};

}  // namespace rr
