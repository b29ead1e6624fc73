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
    std::vector<HitTargetEntity> hitTargetArray;  // whom an effect's creator had already hit
};

// The variables of the new run `entity`. A skill starts from its owner's, and learns the owner's cooldown and range;
// an effect starts from `lastBlackboard`. What is inherited wins over the configured rows `skillBlackboardIDs`.
Blackboard InitSkillBlackboard(const World& world, Entity entity, const Blackboard& lastBlackboard,
                               const SkillContextVariables& contextVariables, bool isSkill,
                               const VariableConfigs& configs, std::span<const int32_t> skillBlackboardIDs);

}  // namespace rr
