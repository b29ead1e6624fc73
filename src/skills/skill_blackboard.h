#pragma once

#include <span>
#include <vector>

#include "blackboard/blackboard.h"
#include "skills/skill_context.h"

namespace rr {

class World;

// What a skill or an effect is started with.
struct SkillContextVariables {
    Entity owner;
    Entity target;
    Vec3 srcPos{0};
    Vec3 targetPos{0};
};

// The variables of the new run `entity`. A skill inherits its owner's, and learns the owner's cooldown and range; an
// effect inherits its snapshot's. What is inherited, if anything, wins over the configured rows `skillBlackboardIDs`.
Blackboard InitSkillBlackboard(const World& world, Entity entity, const Blackboard* inherited,
                               const SkillContextVariables& contextVariables, bool isSkill,
                               const VariableConfigs& configs, std::span<const int32_t> skillBlackboardIDs);

}  // namespace rr
