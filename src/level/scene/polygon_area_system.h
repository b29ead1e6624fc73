#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// Creates and destroys areas on request, and tells the triggers of each character that enters or leaves one. A pause
// stops only their life times. An area that is destroyed on request reports everyone inside as leaving; one that runs
// out of time does not.
class PolygonAreaSystem : public ListenerSystem {
public:
    using Group = SceneAreaSystemGroup;

    PolygonAreaSystem();
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;
};

}  // namespace rr
