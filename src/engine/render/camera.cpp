/*
 * Maps between world, view and screen for an orthographic camera. PixelsPerUnit sets the scale for
 * the projection and both screen conversions, which put the view's centre at half the viewport
 * size.
 */
#include "engine/render/camera.h"

#include "engine/math/matrix.h"
#include "engine/scene/scene.h"

namespace rr {
namespace {

constexpr float kSmallestExtent = 0.001f;

}  // namespace

RR_REGISTER_PART(Camera);

Camera* Camera::Main() { return Scene::Exists() ? Main(Scene::Current()) : nullptr; }

Camera* Camera::Main(const Scene& scene) {
    Camera* main = nullptr;
    // The last running camera with isMain set wins; without one the result is null.
    scene.ForEachRunning<Camera>([&](Camera& camera) {
        if (camera.isMain) main = &camera;
    });
    return main;
}

Vec2 Camera::PixelSize() const { return Scene::Current().Viewport(); }

float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

// orthographicSize is half the view's height: 1080 pixels at size 5 give 540 / 5 = 108.
float Camera::PixelsPerUnit() const { return PixelSize().y / 2 / std::max(orthographicSize, kSmallestExtent); }

Mat4 Camera::ViewMatrix() const {
    // Inverts the object's rotation and position; its scale plays no part.
    const Quat back = glm::conjugate(Object().WorldRotation());
    return Trs(back * -Object().WorldPosition(), back);
}

Mat4 Camera::ProjectionMatrix() const {
    // Maps near to -1 and far to 1: for planes 1 and 11, halfDepth is 5 and depth 11 gives 11 / 5
    // - 1.2 = 1.
    const float halfDepth = std::max(farClipPlane - nearClipPlane, kSmallestExtent) / 2;
    return Trs({0, 0, -1 - nearClipPlane / halfDepth}, kNoRotation,
               Vec3(2 * PixelsPerUnit() / PixelSize(), 1 / halfDepth));
}

Mat4 Camera::WorldToScreenMatrix() const {
    return Trs(Vec3(PixelSize() / 2.0f, 0), kNoRotation, Vec3(Vec2(PixelsPerUnit()), 1)) * ViewMatrix();
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const { return TransformPoint(WorldToScreenMatrix(), point); }

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    const Vec3 inView((Vec2(point) - PixelSize() / 2.0f) / PixelsPerUnit(), point.z);
    return Object().WorldPosition() + Object().WorldRotation() * inView;
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    return {ScreenToWorldPoint(Vec3(point, nearClipPlane)), Forward(Object().WorldRotation())};
}

}  // namespace rr
