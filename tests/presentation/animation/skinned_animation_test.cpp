/*
 * Plays skinned clips on a figure of two bones, a leg and an arm, and checks the bones' positions
 * or the vertices of the mesh they move. Clips come from the assets map through
 * AnimationGlobal::loadFunction, so a test can add, replace or remove one between updates. Each
 * clip slides from a start of its own (0, 10, 20, 30 or 40), so a bone's x tells which clip moves
 * it and how far that clip has run. A value between two starts is a mix of clips.
 */
#include <gmock/gmock.h>

#include "engine/ecs/ecs.h"
#include "engine/io/json_fields.h"
#include "engine/math/matrix.h"
#include "presentation/animation/animation_global.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/animation_systems.h"
#include "presentation/animation/skinned/bones.h"
#include "support/authored_entities.h"

namespace rr {
namespace {

using namespace testing;
using enum AnimationWrapType;

constexpr Vec4 kUnturned{0, 0, 0, 1};

// Moves the leg and the arm steadily along x, from `from`, by one unit in its one second.
std::shared_ptr<SkinnedMeshAnimationClip> Slide(float from, AnimationWrapType wrap, Vec4 rotation = kUnturned) {
    const auto clip = std::make_shared<SkinnedMeshAnimationClip>();
    clip->length = 1;
    clip->wrapType = wrap;
    // The tangents equal the slope between the two keys, which makes the curve a straight line.
    // The fourth component is the scale and stays 1.
    const Vec4 slope{1, 0, 0, 0};
    const Vec4 start{from, 0, 0, 1};
    for (const char* bone : {"leg", "arm"}) {
        clip->posAndSclCurves.push_back({0, bone, {{0, start, slope, slope}, {1, start + slope, slope, slope}}});
        clip->rotCurves.push_back({0, bone, {{0, rotation}}});
    }
    return clip;
}

// The arm's joint is at (1, 0, 0). Of the two vertices beyond it, the second is half the leg's.
std::shared_ptr<SkinnedMesh> TwoVertices() {
    const auto mesh = std::make_shared<SkinnedMesh>();
    mesh->rest.positions = {{3, 0, 0}, {3, 0, 0}};
    mesh->weights = {{{{1, 1}}}, {{{0, 0.5f}, {1, 0.5f}}}};
    mesh->boneNames = {"leg", "arm"};
    // A bind pose takes a vertex from the mesh into the space of its bone, so the arm's undoes its
    // offset of 1. Figure must place the arm at the same spot, or baking refuses it.
    mesh->bindPoses = {Mat4{1}, Trs({-1, 0, 0}, kNoRotation)};
    return mesh;
}

MATCHER_P2(IsAt, x, z, "") { return glm::distance(arg, Vec3(x, 0, z)) < 1e-4f; }

class SkinnedAnimation : public Test {
protected:
    SkinnedAnimation() {
        CreateAnimationSystems(world);
        const auto upper = std::make_shared<SkinnedMeshBoneMask>();
        // Holds bone indices: 1 is the arm.
        upper->mask = {1};
        assets = {{"run", Slide(0, Loop)},   {"wave", Slide(10, Loop)}, {"punch", Slide(20, Once)},
                  {"die", Slide(30, Clamp)}, {"upper", upper},          {"mesh", TwoVertices()}};
        // A path that is not in the map gives null, which counts as a failed load. This has to be
        // set before Figure, which loads through it.
        AnimationGlobal::loadFunction = [this](const std::string& path) { return assets[path]; };
        body = Figure();
    }

    Entity Figure(std::string_view animation = R"("SkinnedMeshAnimationAuthoring": {})") {
        return LoadAuthored(
            world,
            fmt::format(R"({{"position": [5, 15, 5], "scale": 2, "/leg": {{}}, "/arm": {{"position": [1, 0]}},
                                "SkinnedMeshRenderer": {{"sharedMesh": "mesh"}}, {}}})",
                        animation),
            AnimationGlobal::loadFunction);
    }

    // The request is taken at once, with no time passing.
    void Play(std::string_view name, int layer, float fade = 0, std::string_view mask = "", float speed = 1) {
        world.Append(body, PlayAnimationRequest{name, layer, speed, fade, mask});
        // A clip stands at its start in the update that takes it, whatever time passes in that
        // update. Taking it here first lets the next After count in full.
        world.Update(0);
    }
    void Stop(std::string_view name, int layer) { world.Append(body, StopAnimationRequest{name, layer}); }

    Entity Bone(int index) { return world.Get<Buffer<BoneEntity>>(body)[index].entity; }
    // The x of the leg and of the arm.
    Vec2 After(float seconds) {
        world.Update(seconds);
        return {world.Get<LocalTransform>(Bone(0)).position.x, world.Get<LocalTransform>(Bone(1)).position.x};
    }

    std::map<std::string, std::shared_ptr<Asset>> assets;
    World world;
    Entity body;
};

TEST(Keyframes, AreJoinedByTheirTangentsAndHoldAtBothEnds) {
    const std::vector<Keyframe> eased{{0, Vec4(0)}, {1, Vec4(1)}, {1, Vec4(5)}, {3, Vec4(7)}};
    // With no tangents given the curve eases: at 0.25 it is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    // Where two keys share the time 1, the later one counts, which makes a jump from 1 to 5.
    const std::pair<float, float> cases[] = {{-1, 0}, {0.25f, 0.15625f}, {1, 5}, {2, 6}, {9, 7}};
    for (const auto& [span, value] : cases) EXPECT_EQ(Interpolate(eased, span), Vec4(value)) << span;
    EXPECT_EQ(Interpolate({}, 1), Vec4(0));
}

TEST_F(SkinnedAnimation, TheBindPoseIsTheMeshAndATurnedBoneTakesItsShareOfAVertex) {
    const Entity other = Figure();
    world.Update(1);
    EXPECT_THAT(world.Get<MeshRenderer>(body).mesh->positions, ElementsAre(IsAt(3, 0), IsAt(3, 0)));

    // A quarter turn clockwise, far from unit length.
    assets["turn"] = Slide(1, Loop, {0, 3, 0, 3});
    Play("turn", 1, 0, "upper");
    // The bone keeps the rotation as the clip gives it, so it has to be normalized when the
    // vertices are computed.
    EXPECT_EQ(world.Get<LocalTransform>(Bone(1)).rotation.y, 3);
    // The first vertex lies 2 beyond the joint at (1, 0, 0) and turns to (1, 0, -2). The second is
    // halfway between that and the leg's unmoved (3, 0, 0). The other figure uses the same asset
    // and must not move with this one.
    EXPECT_THAT(world.Get<MeshRenderer>(body).mesh->positions, ElementsAre(IsAt(1, -2), IsAt(2, -1)));
    EXPECT_THAT(world.Get<MeshRenderer>(other).mesh->positions, Each(IsAt(3, 0)));
}

TEST_F(SkinnedAnimation, AHigherLayerTakesTheArmWhileTheLegsRunAndGivesItBack) {
    Play("wave", 2, 0, "upper");
    Play("run", 1);
    EXPECT_EQ(After(0.25f), Vec2(0.25f, 10.25f));
    // A stop has to match both the name and the layer. This one has the wrong layer and the next
    // the wrong name, so wave plays on.
    Stop("wave", 1);
    EXPECT_EQ(After(0.25f), Vec2(0.5f, 10.5f));
    Stop("punch", 2);
    EXPECT_EQ(After(0.25f), Vec2(0.75f, 10.75f));
    Stop("wave", 2);
    // Run has been going for 1.25 s under the arm as well, so both bones are at 0.25 of its second
    // round.
    EXPECT_EQ(After(0.5f), Vec2(0.25f, 0.25f));
}

TEST_F(SkinnedAnimation, AOneShotEndsByItselfAndOnlyTheLastRequestOfAFramePlays) {
    Play("run", 1);
    Play("punch", 2, 0, "no such mask", 2);
    // A mask that cannot be found does not limit the clip: both bones move. At speed 2 the clip is
    // 0.5 s in.
    EXPECT_EQ(After(0.25f), Vec2(20.5f));
    After(0.25f);
    EXPECT_EQ(After(0.25f), Vec2(0.75f));
    EXPECT_EQ(world.Get<SkinnedMeshAnimationController>(Bone(0)).currentLayer, 1);

    // Appended directly, since Play would run an update in between. It is dropped for the later
    // request although that is for another layer.
    world.Append(body, PlayAnimationRequest{"wave", 3, 1, 0, {}});
    Play("die", 1);
    EXPECT_EQ(After(5), Vec2(31));
    // Three clips have played on this bone, but their curves must not pile up.
    EXPECT_EQ(world.Get<Buffer<SkinnedMeshAnimationCurve>>(Bone(0)).size(), 2);
}

TEST_F(SkinnedAnimation, ACrossFadeMixesThenSwitchesUnlessItsTargetIsStopped) {
    Play("run", 1);
    Play("wave", 1, 0.5f);
    // Halfway through the fade the two clips weigh the same: (0.25 + 10.25) / 2 = 5.25. The new
    // clip runs from the start of the fade, so it is at 0.75 when checked next.
    EXPECT_EQ(After(0.25f), Vec2(5.25f));
    After(0.25f);
    EXPECT_EQ(After(0.25f), Vec2(10.75f));

    Play("die", 1, 0.5f);
    // Stopping the clip that is fading in cancels the fade and leaves wave playing: 1.5 s in, it
    // is at 0.5 of its second round.
    Stop("die", 1);
    EXPECT_EQ(After(0.75f), Vec2(10.5f));
}

TEST_F(SkinnedAnimation, AFadingLayerComesInAndGoesOutWithinItsFirstCycle) {
    Play("run", 1);
    Play("wave", 2, 0.25f);
    // Half of the 0.25 s fade is done: (0.125 + 10.125) / 2 = 5.125.
    EXPECT_EQ(After(0.125f), Vec2(5.125f));
    EXPECT_EQ(After(0.375f), Vec2(10.5f));
    // At 0.875 s the layer is halfway out again, as the fade ends with the first cycle: (0.875 +
    // 10.875) / 2 = 5.875. After that run is left alone, although wave is a looping clip.
    EXPECT_EQ(After(0.375f), Vec2(5.875f));
    EXPECT_EQ(After(0.625f), Vec2(0.5f));
}

TEST_F(SkinnedAnimation, AClipThatFailsToLoadWaitsAndHoldsUpNobodyElse) {
    const Entity first = std::exchange(body, Figure());
    const auto lopsided = Slide(40, Loop);
    // With fewer rotation curves than position curves the clip is refused, with the same message
    // as one that is missing.
    lopsided->rotCurves.pop_back();
    assets["late"] = lopsided;
    world.Append(first, PlayAnimationRequest{"late", 1, 1, 0, {}});

    LogCapture log;
    Play("run", 1);
    Play("wave", 2);
    Stop("wave", 2);
    assets.erase("late");
    EXPECT_EQ(After(0.5f), Vec2(0.5f));
    // One error for each of the three updates so far: the request stays and is tried again. The
    // second figure took its own requests meanwhile.
    EXPECT_THAT(log.Errors(), AllOf(SizeIs(3), Each("Loading late failed!")));

    assets["late"] = Slide(40, Loop);
    body = first;
    // The waiting request is taken in this update, so the clip stands at its start and not at
    // 40.5.
    EXPECT_EQ(After(0.5f), Vec2(40));
}

TEST_F(SkinnedAnimation, AClipForOtherBonesIsReportedAndMovesThoseItCan) {
    const auto stump = Slide(40, Loop);
    stump->posAndSclCurves.pop_back();
    // What remains is one position curve, for a bone that the figure does not have.
    stump->posAndSclCurves[0].boneName = "tail";
    assets["stump"] = stump;
    Play("run", 1);

    LogCapture log;
    Play("stump", 1);
    // Curves go to bones by index, so the leg follows the clip despite the wrong name. The arm has
    // no curve in it and stays with run.
    EXPECT_EQ(After(0.5f), Vec2(40.5f, 0.5f));
    EXPECT_THAT(log.Errors(),
                ElementsAre("Bone name are not same: 0 @stump", "Out of bones for animation: stump, 1 >= 1"));
}

TEST_F(SkinnedAnimation, EachBakerPlaysItsDefaultClipExceptOnLayerZero) {
    // On layer 0 nothing plays, and the bones keep the places they were authored with, 0 and 1.
    // The last case gives 30 and not 31 because a clip begins in the update that takes it.
    const std::pair<const char*, Vec2> cases[] = {
        {R"("SkinnedMeshAnimationAuthoring": {"defaultAnimation": "wave"})", Vec2(10)},
        {R"("SkinnedMeshAnimationAuthoring": {"defaultAnimation": "wave", "defaultAnimationLayer": 0})", {0, 1}},
        {R"("MeshAnimationAuthoring": {"defaultAnimation": "die", "bones": ["leg", "arm"]})", Vec2(30)},
    };
    for (const auto& [animation, expected] : cases) {
        body = Figure(animation);
        EXPECT_EQ(After(1), expected) << animation;
    }
    EXPECT_FALSE(world.Has<Buffer<PlayAnimationRequest>>(Figure(R"("MeshAnimationAuthoring": {})")));
}

TEST_F(SkinnedAnimation, BonesThatDoNotMatchTheBindPosesAreRefused) {
    // The mesh has two bind poses, so one bone is too few. Swapped, the arm at x = 1 meets the
    // bind pose of a bone at the origin.
    const std::pair<const char*, const char*> faults[] = {
        {R"(["leg"])", "2 bind poses for 1 bones"},
        {R"(["arm", "leg"])", "does not stand in its bind pose"},
    };
    for (const auto& [bones, message] : faults) {
        const std::string animation =
            fmt::format(R"("SkinnedMeshAnimationAuthoring": {{"skinBonesCollection": {{"bones": {}}}}})", bones);
        EXPECT_THAT([&] { Figure(animation); }, ThrowsMessage<DataError>(HasSubstr(message)));
    }
}

}  // namespace
}  // namespace rr
