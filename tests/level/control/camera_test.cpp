/*
 * Checks the zoom and the shake of the camera, first as bare objects stepped frame by frame and
 * then, for the shake, through the events of a running battle. A zoom is told the distance between
 * the fingers before each step and returns the new view size. A shake is updated until it reports
 * its end, and its offset is read after each update.
 */
#include "engine/render/camera.h"

#include <gmock/gmock.h>

#include "engine/math/random.h"
#include "level/control/camera_system.h"
#include "level/control/camera_zoom.h"
#include "support/battle.h"

namespace rr {
namespace {

constexpr float kStep = 1 / 60.0f;

TEST(CameraZoom, APinchHasATopSpeedAndTheViewSpringsBackToWithinOneOfItsRange) {
    CameraZoom zoom;
    zoom.TrackPinch(300);
    // The first distance only gives later ones something to compare with, so the size stays at 6.
    EXPECT_EQ(zoom.Step(6, 5, 8, kStep), 6);
    zoom.TrackPinch(270);
    // Fingers moving together widen the view, by no more than 20 units a second: 6 + 20 / 60 is
    // about 6.33.
    EXPECT_FLOAT_EQ(zoom.Step(6, 5, 8, kStep), 6 + 20 * kStep);

    for (const float pixels : {30.0f, -30.0f}) {
        float size = 6;
        for (int frame = 0; frame < 60; ++frame) {
            zoom.TrackPinch(2000 + pixels * static_cast<float>(frame));
            size = zoom.Step(size, 5, 8, kStep);
        }
        // While the fingers are down the view may pass its range of 5 to 8 by 3 at either end: 5 -
        // 3 = 2 and 8 + 3 = 11.
        EXPECT_EQ(size, pixels > 0 ? 2 : 11);

        // No distance means that the fingers are gone, and from then on the size springs back.
        zoom.TrackPinch(std::nullopt);
        for (int frame = 0; frame < 300; ++frame) size = zoom.Step(size, 5, 8, kStep);
        EXPECT_TRUE(size >= 4 && size <= 9) << size;
    }
}

TEST(CameraShake, SwingsToBothEdgesOfItsCircleOnItsOwnAxes) {
    struct Case {
        VibrationType type;
        bool alongX, alongZ;
    };
    using enum VibrationType;
    for (const Case& test : {Case{VibrateX, true, false}, Case{VibrateZ, false, true}, Case{VibrateXZ, true, true},
                             Case{None, false, false}}) {
        constexpr float kRadius = 0.5f, kSpeed = 10;
        // Seeded anew for each case, so that one case's draws do not depend on those before it.
        SeedGlobalRandom(1);
        CameraVibrationTask shake({test.type, 10, kRadius, kSpeed});
        Vec2 least(0), most(0);
        while (shake.OnUpdate(kStep)) {
            least = glm::min(least, shake.Offset());
            most = glm::max(most, shake.Offset());
        }
        EXPECT_EQ(least.x < -0.4f && most.x > 0.4f, test.alongX);
        EXPECT_EQ(least.y < -0.4f && most.y > 0.4f, test.alongZ);
        const float farthest = std::max({-least.x, -least.y, most.x, most.y});
        // On one axis the offset may pass the edge by one frame's travel before it turns: 0.5 + 10
        // / 60 is about 0.67.
        EXPECT_LT(farthest, test.type == VibrateXZ ? 4 * kRadius : kRadius + kSpeed * kStep + 0.001f);
    }
}

TEST(CameraShake, TheLastRequestWinsAndTheCameraComesBackExactly) {
    Battle battle;
    const SceneObject& camera = Camera::Main()->Object();
    const Vec3 rest = camera.WorldPosition();
    battle.Post(EventIDs::EventVibrateCamera, VibrateCameraRequest{VibrationType::VibrateX, 9, 0.5f, 1});
    // Replaces the request above. Had that one lived on, x would have moved, and its 9 seconds
    // would outlast the wait below.
    battle.Post(EventIDs::EventVibrateCamera, VibrateCameraRequest{VibrationType::VibrateZ, 0.3f, 0.5f, 1});
    battle.RunFrames(6);
    EXPECT_EQ(camera.WorldPosition().x, rest.x);
    EXPECT_GT(camera.WorldPosition().z, rest.z);
    battle.Run(0.5s);
    // Compared exactly, since a small remainder from each shake would add up and let the camera
    // drift.
    EXPECT_EQ(camera.WorldPosition(), rest);

    // Leaving stops a shake where it is; the next level places the camera afresh.
    battle.Post(EventIDs::EventVibrateCamera, VibrateCameraRequest{VibrationType::VibrateZ, 9, 0.5f, 1});
    battle.RunFrames(6);
    const Vec3 shaken = camera.WorldPosition();
    ASSERT_NE(shaken, rest);
    battle.Leave();
    EXPECT_EQ(camera.WorldPosition(), shaken);
}

}  // namespace
}  // namespace rr
