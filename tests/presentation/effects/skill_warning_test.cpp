/*
 * Posts requests to show and dismiss skill warnings into a running battle and checks which
 * warnings exist and how they are posed. Templates take some frames to load, so most tests run the
 * battle for a while between asking and looking. Besides the poses, the tests pin down how pooled
 * warnings are reused, how a request that names nobody finds its caster among the running skills,
 * and that leaving a level removes every warning.
 */
#include <gtest/gtest.h>

#include "blackboard/base_vars.h"
#include "blackboard/blackboard.h"
#include "engine/math/rotation.h"
#include "presentation/effects/skill_warning_system.h"
#include "skills/skill_context.h"
#include "support/battle.h"

namespace rr {
namespace {

using enum SkillWarningPoseType;

class SkillWarnings : public testing::Test {
protected:
    void Ask(SkillWarningCreateRequest request) {
        // A test that does not care about the shape leaves the name out and gets the fan.
        if (request.fileName.empty()) request.fileName = "pfbSkillWarningFan";
        battle.Post(EventIDs::EventCreateSkillWarning, request);
    }
    void Dismiss(int32_t id) { battle.Post(EventIDs::EventDestroySkillWarning, SkillWarningDestroyRequest{id}); }
    std::vector<Entity> Shown() { return world.Each<SkillWarningInfo>().Entities(); }
    float YawOfWarning(Entity warning) { return YawOf(battle.Get<LocalTransform>(warning).rotation); }

    Battle battle;
    // Battle has to be declared before this reference, and this before the entities, which are
    // created through it.
    World& world = battle.GetWorld();
    // The scale of 3 is there to show that a follower takes over place and rotation but not size:
    // the warning is expected at scale 1.
    Entity caster = world.Create(LocalTransform{{2, 0, 2}, 3, Yaw(45)});
    Entity victim = world.Create(LocalTransform{{2, 0, -5}});
};

TEST_F(SkillWarnings, EveryShapeShowsAndAllOfOneSkillGoTogether) {
    Ask({.id = 1, .fileName = "pfbSkillWarningCircle", .param = {2, 0, 0, 0}});
    Ask({.id = 1, .fileName = "pfbSkillWarningRect", .param = {1, 4, 0.2f, 0}});
    Ask({.id = 2, .param = {3, 60, 0, 0}, .pose = FollowTarget, .target = caster});
    // No warning of skill 2 is up yet, so this removes nothing, and it must not cancel the one
    // still loading either: three are shown below.
    Dismiss(2);  // too early
    battle.Run(0.5s);
    EXPECT_EQ(Shown().size(), 3u);
    for (const Entity warning : Shown()) {
        // The follower is left out, since it takes the caster's 45 degrees.
        if (battle.Get<SkillWarningInfo>(warning).pose != InPlace) continue;
        EXPECT_EQ(battle.Get<LocalTransform>(warning).rotation, kNoRotation) << "it was given no direction";
    }

    // Two warnings share id 1, and a single request has to take both.
    Dismiss(1);
    battle.Run(0.1s);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(battle.Get<SkillWarningParam>(Shown()[0]).param, Vec4(3, 60, 0, 0));
    EXPECT_EQ(battle.Get<LocalTransform>(Shown()[0]), (LocalTransform{{2, 0, 2}, 1, Yaw(45)}));
}

TEST_F(SkillWarnings, OneFromThePoolForgetsWhomItFollowed) {
    Ask({.id = 1, .pose = FollowTargetAndLookAt, .target = caster, .lookAtTarget = victim});
    battle.Run(0.5s);
    const Entity warning = Shown().at(0);
    // The victim is straight toward -z from the caster, which is a yaw of 180.
    EXPECT_NEAR(YawOfWarning(warning), 180, 0.01f);

    Dismiss(1);
    battle.Run(0.1s);
    // If the old targets stayed on the entity, the warning would be drawn back to the caster at
    // (2, 0, 2). The direction is on the ground plane, and (1, 0) gives a yaw of 90.
    Ask({.id = 1, .pose = InPlace, .position = {-4, 0, 1}, .direction = {1, 0}});
    battle.Run(0.2s);
    // The rest proves something only if this is the same entity as before.
    ASSERT_EQ(Shown(), std::vector{warning});
    EXPECT_EQ(battle.Position(warning), Vec3(-4, 0, 1));
    EXPECT_NEAR(YawOfWarning(warning), 90, 0.01f);
}

// Asked for with neither, a warning that follows and turns keeps to the caster of a run of its skill and faces where
// that run is going; two runs at once get one each.
TEST_F(SkillWarnings, OneThatFollowsAndTurnsFindsItsRunsCasterAndTarget) {
    const Entity other = world.Create(LocalTransform{{-3, 0, 0}});
    const auto run = [&](int32_t skillID, int32_t index, Entity owner, Entity target) {
        Blackboard variables;
        variables.Set<Entity>(SkillBlackboardBaseVar::BaseEntity_Target, target);
        world.Create(SkillContext{.skillID = skillID, .skillIndex = index, .owner = owner}, variables, SkillTag{});
    };
    run(7, 1, caster, victim);
    run(7, 2, other, caster);
    // It has the highest index of all, so it would be picked first if the skill were not compared.
    run(8, 3, victim, other);  // another skill
    Ask({.id = 7, .fileName = "pfbSkillWarningRect", .pose = FollowTargetAndLookAt});
    Ask({.id = 7, .fileName = "pfbSkillWarningRect", .pose = FollowTargetAndLookAt});
    battle.Run(0.5s);

    std::vector<std::pair<Vec3, float>> poses;
    for (const Entity warning : Shown()) poses.emplace_back(battle.Position(warning), YawOfWarning(warning));
    // The order in which entities are listed is not relied on, so the poses are sorted by x: other
    // at -3 comes before the caster at 2.
    std::ranges::sort(poses, [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].first, Vec3(-3, 0, 0)) << "the newest run's caster";
    // The run with index 2 belongs to other and targets the caster, so its warning looks from (-3,
    // 0, 0) toward (2, 0, 2).
    EXPECT_NEAR(poses[0].second, YawOf(LookRotation(GroundDirection(Vec3(-3, 0, 0), Vec3(2, 0, 2)))), 0.01f);
    EXPECT_EQ(poses[1].first, Vec3(2, 0, 2));
    EXPECT_NEAR(poses[1].second, 180, 0.01f);
}

// A caster whose warning is still on its way has one, and one whose warning is taken away in the same update has none.
// A warning told whom it follows takes nobody's turn.
TEST_F(SkillWarnings, ACasterIsFollowedOnceWhileItsWarningLoadsAndFreeAgainWhenItGoes) {
    const Entity other = world.Create(LocalTransform{{-3, 0, 0}});
    world.Create(SkillContext{.skillID = 7, .skillIndex = 1, .owner = caster}, Blackboard{}, SkillTag{});
    world.Create(SkillContext{.skillID = 7, .skillIndex = 2, .owner = other}, Blackboard{}, SkillTag{});
    const auto positions = [&] {
        std::vector<Vec3> shown;
        for (const Entity warning : Shown()) shown.push_back(battle.Position(warning));
        std::ranges::sort(shown, {}, [](Vec3 position) { return position.x; });
        return shown;
    };

    // This warning sits on other by request. Since that takes no turn, the next request still gets
    // other, whose run has the highest index, and the one after it gets the caster. That makes two
    // warnings at x -3 and one at x 2.
    Ask({.id = 7, .pose = FollowTarget, .target = other});
    // A frame after each request puts them in separate updates, so a follower must be counted
    // while its template is still loading.
    battle.RunFrames(1);
    Ask({.id = 7, .fileName = "pfbSkillWarningRect", .pose = FollowTargetAndLookAt});
    battle.RunFrames(1);
    Ask({.id = 7, .fileName = "pfbSkillWarningRect", .pose = FollowTargetAndLookAt});
    battle.Run(0.5s);
    EXPECT_EQ(positions(), (std::vector<Vec3>{{-3, 0, 0}, {-3, 0, 0}, {2, 0, 2}}));

    Dismiss(7);
    // Posted in the same update as the dismissal. Were the removed warnings still counted, both
    // casters would seem taken; instead the choice starts over with other.
    Ask({.id = 7, .fileName = "pfbSkillWarningRect", .pose = FollowTargetAndLookAt});
    battle.Run(0.5s);
    EXPECT_EQ(positions(), (std::vector<Vec3>{{-3, 0, 0}})) << "the newest run's caster again";
}

TEST_F(SkillWarnings, NoneOutlivesItsLevelHoweverFarItHadCome) {
    // Each pass lets the request live one frame longer before the level is left, so warnings are
    // caught at seven different points on their way.
    for (int frames = 1; frames <= 7; ++frames) {
        Ask({.id = 1, .fileName = frames <= 3 ? "pfbSkillWarningRect" : "pfbSkillWarningFan"});
        battle.RunFrames(frames);
        battle.Leave();
        // Entering again shows that nothing turns up in the next level, and gives the next pass a
        // level to ask in.
        battle.Enter();
        EXPECT_TRUE(Shown().empty()) << frames;
    }
}

}  // namespace
}  // namespace rr
