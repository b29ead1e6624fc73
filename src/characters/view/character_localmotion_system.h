#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// Asks a character's body for "Idle", "Run" or "Die" whenever its status or its run speed changes, and turns the body
// to the side it faces. Also stops the animation clock while the level is paused.
class CharacterLocalmotionSystem : public System {
public:
    using Group = CharacterSystemGroup;

    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;
};

}  // namespace rr
