#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// The player character never walks: whatever others have set, this holds it still and, while it lives, idle.
class PlayerMoveSystem : public System {
public:
    using Group = CharacterSystemGroup;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
