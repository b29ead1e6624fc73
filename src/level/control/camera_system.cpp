/*
 * Shakes the main camera about the position it had at creation. A vibrate request builds a task,
 * replacing a running one, and the task moves its ground offset each frame toward a target beyond
 * its circle, picking a new target at the edge. The system then writes the rest position plus that
 * offset, or the bare rest position once the task has ended.
 */
#include "level/control/camera_system.h"

#include "engine/math/geometry.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace rr {
namespace {

constexpr float kTargetBeyondEdge = 5;  // so that the offset never stops short of the circle

Vec2 DirectionOf(Vec2 v) {
    constexpr float kShortest = 1e-5f;
    const float length = glm::length(v);
    // A vector too short to have a direction gives zero instead of a division by almost nothing.
    return length > kShortest ? v / length : Vec2(0);
}

}  // namespace

CameraVibrationTask::CameraVibrationTask(const VibrateCameraRequest& request) : request_(request) { ResetTargetPos(); }

bool CameraVibrationTask::OnUpdate(float deltaTime) {
    if (request_.duration <= time_ || request_.amplitude <= 0) return false;

    time_ += deltaTime;
    if (glm::length(offset_) >= request_.amplitude) ResetTargetPos();
    offset_ += DirectionOf(targetPos_ - offset_) * request_.speed * deltaTime;
    return true;
}

void CameraVibrationTask::ResetTargetPos() { targetPos_ = NextDirection() * (request_.amplitude + kTargetBeyondEdge); }

Vec2 CameraVibrationTask::NextDirection() const {
    // The target is still zero only in the constructor's call, so the first run follows the axis
    // and each later one heads back through the centre from the current offset.
    const auto along = [this](Vec2 axis) { return targetPos_ == Vec2(0) ? axis : -DirectionOf(offset_); };
    switch (request_.vibrationType) {
        case VibrationType::VibrateX: return along({1, 0});
        case VibrationType::VibrateZ: return along({0, 1});
        case VibrationType::VibrateXZ: return RandomDirection();
        default: return Vec2(0);
    }
}

// Toward a point of the circle that is at least a radius away, so that every turn shows.
Vec2 CameraVibrationTask::RandomDirection() const {
    while (true) {
        const float x = GlobalRandom().NextFloat(-1, 1);
        const Vec2 direction = DirectionOf({x, GlobalRandom().NextFloat(-1, 1)});
        // With amplitude 2 and the offset at (2, 0), the point (2, 0) is 0 away and is drawn
        // again, while (-2, 0) is 4 away and is taken.
        const bool tooNear = glm::distance(direction * request_.amplitude, offset_) < request_.amplitude;
        if (direction != Vec2(0) && !tooNear) return direction;
    }
}

CameraSystem::CameraSystem() : ListenerSystem({EventIDs::EventVibrateCamera}) {}

void CameraSystem::OnCreate(World&) {
    if (const Camera* camera = Camera::Main()) cameraPosition = camera->Object().WorldPosition();
}

void CameraSystem::OnUpdate(Frame& frame) {
    for (const EventMessage& message : TakeMessages())
        vibrationTask_.emplace(message.GetEventBody<VibrateCameraRequest>());
    if (vibrationTask_ && !vibrationTask_->OnUpdate(frame.deltaTime)) vibrationTask_.reset();
    SetCameraPosition(vibrationTask_ ? vibrationTask_->Offset() : Vec2(0));
}

void CameraSystem::SetCameraPosition(Vec2 offset) const {
    if (const Camera* camera = Camera::Main()) camera->Object().SetWorldPosition(cameraPosition + FromGround(offset));
}

}  // namespace rr
