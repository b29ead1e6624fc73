// The enemies that a level's end waits for: monsters, elites and bosses, but not summons, mechanisms or units.
#pragma once

namespace rr {

class World;

struct EnemyCount {
    int alive = 0;
    int onField = 0;  // the dying too
};

EnemyCount CountEnemies(World& world);

}  // namespace rr
