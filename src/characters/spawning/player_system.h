#pragma once

#include "app/messages/system_groups.h"
#include "engine/math/vector.h"

namespace rr {

// On the entity that waits for the player character's template.
struct SpawnPlayerComp {
    int32_t id = 0;  // LevelSpawn row
    Vec3 position{0};
};

// Creates the player character and the train's first carriages once the level has a spawn marker. Its entity carries
// the singletons of character_rosters.h and NeighborsEdge, so `world.Singleton<T>()` finds them while a level lasts.
// Every frame it lists the life bars and notes where the player is.
class PlayerSystem : public System {
public:
    using Group = CharacterSystemGroup;

    static constexpr int32_t kPlayerSpawnID = 1;  // LevelSpawn row

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

private:
    void CreatePlayer(World& world);

    bool playerRequested_ = false;
};

namespace PlayerSystemExtensions {

// Null outside a level, and until the update after the player character has spawned.
Entity TryGetPlayer(const World& world);

}  // namespace PlayerSystemExtensions

}  // namespace rr
