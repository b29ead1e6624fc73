#pragma once

#include "app/messages/system_groups.h"
#include "triggers/character_state.h"

namespace rr {

// Owns the queue in which the damage step leaves the states that skills ask for.
class CharacterStateSystem : public System {
public:
    using Group = CharacterSystemGroup;

    void OnCreate(World& world) override { world.Add<AsyncChaStates>(Self()); }
    void OnUpdate(Frame& frame) override { frame.world.Get<AsyncChaStates>(Self()).addChaStates.clear(); }
};

}  // namespace rr
