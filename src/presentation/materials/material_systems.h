// Carries the changes of bound components (material_property.h) to the renderers, within the frame.
#pragma once

#include <vector>

#include "engine/ecs/system.h"
#include "presentation/materials/material_property.h"

namespace rr {

// Queues a MaterialDirty for each value that differs from the previous update's.
class ObjectMaterialChangedSystem : public System {
public:
    using After = Systems<class FrameAnimationSystem>;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;

private:
    struct Watch {
        MaterialPropertyInfo info;
        LastPropertyRecords lastPropertyRecords;
        Buffer<MaterialDirty> found;  // this update's changes, while the properties are compared side by side
    };

    std::vector<Watch> properties_;
};

// Owns the queue, and empties it into the renderers' property blocks.
class ObjectMaterialPropertiesSystem : public System {
public:
    using After = Systems<ObjectMaterialChangedSystem>;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;

private:
    std::vector<uint32_t> byEntity_;  // positions in the queue, sorted by the entity's stretch of indices
    std::vector<uint32_t> stretchStarts_;
};

}  // namespace rr
