#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// Makes a pooled prop of each award that is asked for, flies it to the player if it is that kind, and gives its award.
// While the level is paused props still appear and fly, but give nothing and do not age.
class ScenePropSystem : public ListenerSystem {
public:
    using Group = ScenePropSystemGroup;

    ScenePropSystem();
    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;
};

}  // namespace rr
