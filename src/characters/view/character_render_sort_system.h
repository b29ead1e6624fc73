#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// Height is draw order, so this lifts every entity with a Sort2DTag: the lower on the screen, the higher within the
// band of its character's SpaceLocation. A character under ForceDead sinks out of sight.
class Character2DRenderSortSystem : public System {
public:
    using Group = CharacterSystemGroup;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
