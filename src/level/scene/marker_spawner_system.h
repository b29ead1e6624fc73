#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// Moves the markers that the level's scene brings into MarkerSpawnerSharedData, which it owns.
class MarkerSpawnerSystem : public System {
public:
    using Group = CharacterSystemGroup;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;
};

}  // namespace rr
