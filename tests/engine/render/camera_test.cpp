/*
 * Checks the camera's conversions between world, screen and clip space, and which camera counts as
 * the main one.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/math/matrix.h"
#include "engine/scene/scene.h"

namespace rr {
namespace {

constexpr float kTolerance = 0.001f;

TEST(Camera, ConvertsBetweenTheWorldAndTheScreen) {
    Scene scene;
    scene.SetViewport({2000, 1000});
    SceneObject& object = SceneObject::Create("Camera");
    object.SetLocalPosition({3, 10, 4});
    object.SetLocalRotation(Euler({90, 0, 0}));
    Camera& camera = object.Add<Camera>();

    // Looking down from (3, 10, 4), the view reaches 5 units up the screen and, at a width twice
    // the height, 10 to the right. Its corner thus meets the ground at (13, 0, 9), at a depth of
    // 10.
    const Vec3 topRightOnGround{13, 0, 9};
    EXPECT_LT(glm::distance(camera.WorldToScreenPoint(topRightOnGround), {2000, 1000, 10}), kTolerance);
    EXPECT_LT(glm::distance(camera.ScreenToWorldPoint({2000, 1000, 10}), topRightOnGround), kTolerance);

    const Ray ray = camera.ScreenPointToRay({2000, 1000});
    // The camera is 10 above the ground, so a start 210 away puts the near plane 200 behind the
    // camera.
    EXPECT_LT(glm::distance(ray.PointAt(210), topRightOnGround), kTolerance) << "it starts on the near plane";
    const Mat4 toClip = camera.ProjectionMatrix() * camera.ViewMatrix();
    EXPECT_LT(glm::distance(ProjectPoint(toClip, ray.origin), {1, 1, -1}), kTolerance);
    EXPECT_LT(glm::distance(ProjectPoint(toClip, ray.PointAt(500)), {1, 1, 1}), kTolerance);
}

TEST(Camera, TheMainCameraIsARunningOneThatSaysSo) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Scene scene;
    Camera& main = SceneObject::Create("Main").Add<Camera>();
    main.isMain = true;
    SceneObject::Create("Interface").Add<Camera>();
    EXPECT_EQ(Camera::Main(), &main);
    main.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace rr
