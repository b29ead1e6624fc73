/*
 * Builds a new run's variables in layers: the inherited copy and the configured rows, then the
 * values of this run, then two attributes for a skill.
 */
#include "skills/skill_blackboard.h"

#include "characters/attributes/character_atb_tree.h"
#include "engine/ecs/world.h"

namespace rr {

Blackboard InitSkillBlackboard(const World& world, Entity entity, const Blackboard* inherited,
                               const SkillContextVariables& contextVariables, bool isSkill,
                               const VariableConfigs& configs, std::span<const int32_t> skillBlackboardIDs) {
    using Var = SkillBlackboardBaseVar;
    Blackboard blackboard = inherited ? *inherited : Blackboard();
    blackboard.InitByConfigs(configs, skillBlackboardIDs);

    // These come after the copy because it may bring along another run's or character's values
    // under the same keys, which have to give way.
    blackboard.Set(Var::BaseVector3_SrcPos, contextVariables.srcPos);
    blackboard.Set(Var::BaseVector3_TargetPos, contextVariables.targetPos);
    blackboard.Set(Var::BaseEntity_Owner, contextVariables.owner);
    blackboard.Set(Var::BaseEntity_Target, contextVariables.target);
    blackboard.Set(Var::BaseEntity_SFXSelf, entity);

    // An effect, or a skill whose owner has no CharacterAtbTree, keeps whatever the earlier layers
    // gave for these two.
    if (const auto* attributes = isSkill ? world.Find<CharacterAtbTree>(contextVariables.owner) : nullptr) {
        blackboard.Set(Var::BaseFloat_CDTime, attributes->GetScaled(AtbType::CDTime));
        blackboard.Set(Var::BaseFloat_AtkRange, attributes->GetScaled(AtbType::AttackRange));
    }
    return blackboard;
}

}  // namespace rr
