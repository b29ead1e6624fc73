#pragma once

#include <optional>

#include "app/messages/system_groups.h"
#include "engine/math/vector.h"
#include "level/control/vibrate_camera_request.h"

namespace rr {

// A shake: an offset on the ground that runs out to the edge of a circle, turns, and runs to the edge again.
// Along one axis it passes the edge by a step at most. VibrateXZ turns at random, not always inward, and can stray.
class CameraVibrationTask {
public:
    explicit CameraVibrationTask(const VibrateCameraRequest& request);

    // False once the shake is over.
    bool OnUpdate(float deltaTime);
    Vec2 Offset() const { return offset_; }

private:
    void ResetTargetPos();
    Vec2 NextDirection() const;
    Vec2 RandomDirection() const;

    VibrateCameraRequest request_;
    float time_ = 0;
    Vec2 offset_{0};
    Vec2 targetPos_{0};
};

// Holds the main camera where it stood when the level began, and shakes it on request.
class CameraSystem : public ListenerSystem {
public:
    using Group = CharacterSystemGroup;

    CameraSystem();
    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;

    Vec3 cameraPosition{0};  // at rest

private:
    void SetCameraPosition(Vec2 offset) const;

    std::optional<CameraVibrationTask> vibrationTask_;
};

}  // namespace rr
