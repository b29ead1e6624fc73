/*
 * Counts in one pass over the entities with Monster. Two living enemies and one dying give 2 alive
 * and 3 on the field.
 */
#include "level/events/enemy_count.h"

#include "characters/character.h"
#include "characters/character_life.h"
#include "engine/ecs/ecs.h"

namespace rr {

EnemyCount CountEnemies(World& world) {
    EnemyCount count;
    world.Each<const CharacterTypeInfo, const CharacterStatus>().With<Monster>().Run(
        [&](const CharacterTypeInfo& kind, const CharacterStatus& status) {
            // The Monster component alone does not settle it; the type must also be one of these
            // three.
            if (kind.type != CharacterType::Monster && kind.type != CharacterType::Elite &&
                kind.type != CharacterType::Boss) {
                return;
            }
            ++count.onField;
            if (status.status != CharacterStatusType::Dead) ++count.alive;
        });
    return count;
}

}  // namespace rr
