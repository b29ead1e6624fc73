/*
 * Checks where the variables of a new run come from: an inherited blackboard, the request's
 * context, the owner's attributes and the declared default. One lambda builds each blackboard from
 * the same owner and run, so the cases differ only in the caster and in whether a skill or an
 * effect starts.
 */
#include "skills/skill_blackboard.h"

#include <gtest/gtest.h>

#include "characters/attributes/character_atb_tree.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"

namespace rr {

namespace {

TEST(SkillBlackboard, ASkillInheritsFromItsOwnerAndAnEffectFromItsCreator) {
    using Var = SkillBlackboardBaseVar;
    LogCapture undeclaredNames;
    CharacterAtbTree attributes;
    // Each attribute holds its own position times 1000, so a result shows which one was read: 24
    // seconds can only be number 24.
    for (int i = 0; i < kAtbTypeCount; ++i) attributes.AddNode(i * 1000, false);
    Blackboard owners, creators;
    owners.Set("power", 1);
    creators.Set("power", 2);
    VariableConfigs configs;
    InitBlackboardVar(configs, 5, "power", "int", "3");
    World world;
    const Entity owner = world.Create(owners, attributes), run = world.Create();
    const auto start = [&](Entity caster, bool isSkill) {
        const SkillContextVariables context{.owner = caster, .srcPos = {1, 0, 0}, .targetPos = {2, 0, 0}};
        const Blackboard* inherited = isSkill ? world.Find<Blackboard>(caster) : &creators;
        return InitSkillBlackboard(world, run, inherited, context, isSkill, configs, std::array{5});
    };

    const Blackboard skill = start(owner, true);
    EXPECT_EQ(skill.Get<int32_t>("power"), 1);
    EXPECT_EQ(skill.Get<Entity>(Var::BaseEntity_Owner), owner);
    EXPECT_EQ(skill.Get<Entity>(Var::BaseEntity_SFXSelf), run);
    EXPECT_EQ(skill.Get<Vec3>(Var::BaseVector3_TargetPos).x, 2);
    EXPECT_FLOAT_EQ(skill.Get<float>(Var::BaseFloat_CDTime), 24);
    EXPECT_FLOAT_EQ(skill.Get<float>(Var::BaseFloat_AtkRange), 27);

    const Blackboard effect = start(owner, false);
    EXPECT_EQ(effect.Get<int32_t>("power"), 2);
    EXPECT_FALSE(effect.Find<float>(Var::BaseFloat_CDTime));
    // A null caster has no blackboard to inherit from, which leaves the default "3", parsed as an
    // int.
    EXPECT_EQ(start(kNullEntity, true).Get<int32_t>("power"), 3);
}

}  // namespace

}  // namespace rr
