/*
 * Loads a figure of three bones, plays clips on it through requests and checks where single
 * vertices of its mesh end up. The figure starts with Run on layer 1. Clips add their positions
 * and turns to the rest pose, so an expected point is the resting one plus what the playing clips
 * add. At rest the arm's joint is at (0, 1) and the vertex read by Hand one unit below it, at (0,
 * 0).
 */
#include "presentation/animation/skeletal/skeletal_animation.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "engine/io/json_fields.h"
#include "engine/render/rigs/skeleton_player.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/animation_systems.h"
#include "presentation/animation/animation_time_data.h"
#include "support/authored_entities.h"

namespace rr {
namespace {

using namespace testing;

// Each picture is a unit square with a corner on the origin. The arm's joint is at (0, 1), and turned at rest.
constexpr const char* kSkeleton = R"({
    "bones": [{"name": "leg"}, {"name": "trunk", "position": [0, 0.5]},
              {"name": "arm", "parent": "trunk", "position": [0, 0.5], "turn": 180}],
    "slots": [{"name": "leg", "bone": "leg", "sprite": "square"}, {"name": "arm", "bone": "arm", "sprite": "square"}],
    "clips": {
        "Run": {"seconds": 2, "bones": {"leg": {"x": [0, 2]}, "trunk": {"z": 3}, "arm": {"turn": 0}}},
        "Wave": {"seconds": 1, "bones": {"arm": {"turn": 90}},
                 "slots": {"arm": {"color": ["#ffffff", "#ff0000"], "opacity": 0.5}}},
        "Die": {"seconds": 1, "bones": {"leg": {"x": [0, -4]}}}}})";

std::shared_ptr<Asset> SampleAsset(const std::string& path) {
    if (path == "square") {
        const auto square = std::make_shared<Sprite>();
        square->size = square->rect.max = Vec2{100};
        square->pivot = Vec2{0};
        return square;
    }
    // Any path but "square" gives the skeleton. Reading it calls this function again for the
    // sprites of its slots.
    return std::make_shared<Skeleton>(JsonReader{.assets = SampleAsset}.Read<Skeleton>(Json::Parse(kSkeleton)));
}

// The point must also have a y of 0.
MATCHER_P2(IsAt, x, z, "") { return glm::distance(arg, Vec3(x, 0, z)) < 1e-4f; }

class SkeletalAnimation : public Test {
protected:
    SkeletalAnimation() { CreateAnimationSystems(world); }

    void Play(std::string_view name, int layer, float speed = 1) {
        world.Append(body, PlayAnimationRequest{name, layer, speed, 0, {}});
    }
    void Stop(int layer) { world.Append(body, StopAnimationRequest{"whatever", layer}); }

    const Mesh& Shown() { return *world.Get<MeshRenderer>(body).mesh; }
    // Vertex 0 belongs to the leg and vertex 4 to the arm, which follows it in the slots.
    Vec3 Leg() { return Shown().positions[0]; }
    Vec3 Hand() { return Shown().positions[4]; }

    World world;
    // Needs the world, so it has to be declared after it.
    Entity body = LoadAuthored(world, R"({"SkeletonPlayer": {"skeleton": "figure"}, "SkeletalAnimationAuthoring": {
        "defaultAnimationName": "Run", "defaultAnimationLayer": 1, "animationClips": [
            {"animName": "Run", "wrapType": "Loop"}, {"animName": "Wave", "wrapType": "Once"}, {"animName": "Die"}]}})",
                               SampleAsset);
};

TEST_F(SkeletalAnimation, AHigherLayerTakesTheArmWhileTheLegsRunAndGivesItBack) {
    world.Update(0.25f);
    // Run lifts the trunk by 3, which carries the arm along, and its turn of 0 leaves the arm
    // hanging as at rest.
    EXPECT_THAT(Hand(), IsAt(0, 3));

    Play("Wave", 2);
    world.Update(0.5f);
    EXPECT_THAT(Leg(), IsAt(0.75f, 0));
    // The joint is at (0, 4), as Run still lifts the trunk. The quarter turn of Wave swings the
    // hand from below the joint to its side.
    EXPECT_THAT(Hand(), IsAt(-1, 4));
    // Halfway from white to red, green and blue are at 0.5; the alpha is the constant opacity of
    // Wave.
    EXPECT_EQ(Shown().colors[4], Color(1, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Shown().colors[0], Color(1));

    Stop(2);
    world.Update(0.25f);
    EXPECT_THAT(Leg(), IsAt(1, 0));
    EXPECT_THAT(Hand(), IsAt(0, 3));
    EXPECT_EQ(Shown().colors[4], Color(1));
}

TEST_F(SkeletalAnimation, ClipsLoopHoldOrEndAndStandStillInAPause) {
    Play("Wave", 2);
    world.Update(0.98f);
    AnimationTimeData::Instance().animationPause = true;
    world.Update(5);
    EXPECT_THAT(Leg(), IsAt(0.98f, 0));
    EXPECT_THAT(Hand(), IsAt(-1, 4));

    AnimationTimeData::Instance().animationPause = false;
    // At 0.995 Wave already counts as over, slightly before its full second, and gives the arm
    // back.
    world.Update(0.015f);
    EXPECT_THAT(Hand(), IsAt(0, 3));
    // Run is now at 0.995 + 1.505 = 2.5 s of a 2 s loop. Unlike a flipbook loop, it keeps the
    // overshoot and stands at 0.5.
    world.Update(1.505f);
    EXPECT_THAT(Leg(), IsAt(0.5f, 0));

    Play("Wave", 1);
    // Of two plays on one layer in the same frame, the later one counts. Die moves just the leg,
    // so the arm returns to its rest pose.
    Play("Die", 1);
    world.Update(3);
    EXPECT_THAT(Leg(), IsAt(-4, 0));
    EXPECT_THAT(Hand(), IsAt(0, 0));
}

TEST_F(SkeletalAnimation, RepeatedUnknownAndMisplacedRequestsChangeNothingButANewSpeedRestartsAtTheOldOne) {
    world.Update(0.5f);
    LogCapture log;
    Play("Run", 1);
    Play("Fly", 1);
    Play("Die", 4);
    Stop(-1);
    // This goes straight to the player, past the requests, and gives an error instead of a
    // warning.
    world.Get<SkeletonPlayer>(body).Play(1, "Swim", true);
    world.Update(0.5f);
    EXPECT_THAT(Leg(), IsAt(1, 0));
    EXPECT_THAT(log.Warnings(), SizeIs(2));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Swim")));

    Play("Run", 1, 3);
    // Run starts over, but at speed 1: the new speed of 3 would have put the leg at 0.75.
    world.Update(0.25f);
    EXPECT_THAT(Leg(), IsAt(0.25f, 0));
}

TEST_F(SkeletalAnimation, ACopyMovesByItselfAndAReleasedTrackFadesOut) {
    world.Update(0.5f);
    const Entity copy = world.Instantiate(body);
    // The copy's track fades over 2 s. After 0.5 s it keeps three quarters of its weight, so the
    // leg stands at 0.75 instead of 1, while the original is untouched.
    world.Get<SkeletonPlayer>(copy).Release(1, 2);
    world.Update(0.5f);
    EXPECT_THAT(Leg(), IsAt(1, 0));
    EXPECT_THAT(world.Get<MeshRenderer>(copy).mesh->positions[0], IsAt(0.75f, 0));
}

}  // namespace
}  // namespace rr
