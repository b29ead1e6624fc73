// The skill tables as the runtime uses them: parsed once for each level, with their variable names resolved.
#pragma once

#include <unordered_map>

#include "blackboard/base_vars.h"
#include "blackboard/variable_configs.h"
#include "skills/runtime/skill_event.h"
#include "skills/skill_context.h"
#include "skills/special_effects_config.h"

namespace rr {

class World;

struct SkillConfig {
    int32_t id = 0;
    FixedText64 entityName;
    SharedIntData duration;  // frames of 1/60 s; negative for no end
    SharedFloatData cd;      // seconds
    std::vector<int32_t> blackboardVarIDs;
    SkillTraitType traitType = SkillTraitType::None;
    SharedEnumIntData<TargetLocationType> locationType;
    SkillEventData events;
};

struct EffectConfig : SpecialEffectsConfig {
    FixedText64 entityName;
    SkillEventData events;
};

// The built-in variables whose keys the tables decide, looked up once.
struct SkillVariableKeys {
    BlackboardKey unnamed = "";
    BlackboardKey owner = SkillBlackboardBaseVar::BaseEntity_Owner.Name();
    BlackboardKey target = SkillBlackboardBaseVar::BaseEntity_Target.Name();
    BlackboardKey hitTarget = SkillBlackboardBaseVar::BaseEntity_HitTarget.Name();
    BlackboardKey targetPos = SkillBlackboardBaseVar::BaseVector3_TargetPos.Name();
};

// On the skill system's entity, which does nothing without it.
struct SkillAllData {
    std::unordered_map<int32_t, SkillConfig> skillConfigs;
    std::unordered_map<int32_t, EffectConfig> sfxConfigs;
    VariableConfigs varConfigs;
    SkillVariableKeys keys;
};

struct SkillManager {
    // The skill system must exist. An event id without a row is left out.
    static void Initialize(World& world);
    static void Uninitialize(World& world);
};

}  // namespace rr
