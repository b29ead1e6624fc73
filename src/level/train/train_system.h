#pragma once

#include "app/messages/system_groups.h"
#include "engine/math/scalar.h"

namespace rr {

// Owns the level's train: drives its head round the track, keeps each carriage in its place behind it, and carries the
// chassis and the units along. Carriages are added through train_system_extensions.h.
class TrainSystem : public System {
public:
    using Group = TrainSystemSystemGroup;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

    float speedValue = 0;  // units per second, as of the last update

private:
    void UpdateSpeed(World& world);

    Entity train_;
    float trainMinSpeed_ = -kFloatMax;
};

}  // namespace rr
