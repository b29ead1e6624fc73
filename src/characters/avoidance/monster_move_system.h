#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// Turns each character's MonsterMove goal into its agent's speed and target, with a detour along any wall just ahead,
// and decides its facing, its mirroring and whether it runs or idles. The avoidance moves it later in the frame.
class MonsterMoveSystem : public System {
public:
    using Group = CharacterSystemGroup;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
