#pragma once

#include <vector>

#include "app/messages/system_groups.h"
#include "characters/spawning/spawn_monster_request.h"

namespace rr {

// Answers EventSpawnEnemy. Each requested character gets its running index at once, and appears in the first update
// after its template has loaded. Also keeps the lists of units and their aggro counts. Its characters go with it.
class MonsterSystem : public ListenerSystem {
public:
    using Group = CharacterSystemGroup;

    MonsterSystem() : ListenerSystem({EventIDs::EventSpawnEnemy}) {}

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

private:
    void StartLoading(World& world, const SpawnMonsterRequest& request);

    int32_t monsterGlobalId_ = 10000;  // the last running index given out
};

// For code outside the simulation.
namespace MonsterSystemExtensions {

// Does nothing outside a level.
void AddSpawnRequest(const SpawnMonsterRequest& request);

// Every character on the field but the player, the dying included.
std::vector<Entity> GetAllMonsters(World& world);

}  // namespace MonsterSystemExtensions

}  // namespace rr
