/*
 * Keeps a zoom speed that pinches feed, a spring corrects outside the range and friction wears
 * down, and adds it to the view size once per step.
 */
#include "level/control/camera_zoom.h"

#include "engine/math/scalar.h"

namespace rr {
namespace {

// In world units per second.
constexpr float kTopSpeed = 20;
constexpr float kTopSpeedOutside = 10;
constexpr float kTopSpringSpeed = 10;

constexpr float kFarthestOutside = 3;

}  // namespace

void CameraZoom::TrackPinch(std::optional<float> fingerDistance) {
    if (lastDistance_ && fingerDistance) scrollForce_ += *lastDistance_ - *fingerDistance;
    lastDistance_ = fingerDistance;
}

float CameraZoom::Step(float size, float minSize, float maxSize, float deltaTime) {
    // Zero inside the range, otherwise signed toward it: size 12 with a range of 5 to 10 gives -2,
    // so the spring shrinks the view.
    const float wayBack = Clamp(size, minSize, maxSize) - size;
    scrollForce_ += Clamp(wayBack, -kTopSpringSpeed, kTopSpringSpeed) * deltaTime;
    scrollForce_ = MoveTowards(scrollForce_, 0, deltaTime);

    const float limit = (wayBack == 0 ? kTopSpeed : kTopSpeedOutside) * deltaTime;
    scrollForce_ = Clamp(scrollForce_, -limit, limit);
    return Clamp(size + scrollForce_, minSize - kFarthestOutside, maxSize + kFarthestOutside);
}

}  // namespace rr
