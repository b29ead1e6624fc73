#pragma once

#include "ai/fsm_manager.h"
#include "characters/character.h"
#include "engine/ecs/world.h"
#include "tables/rows/character_rows.h"

namespace rr {

// Puts a character back into the first state of its LevelSpawn row's state machine. False when it has no such row.
inline bool RestartAI(World& world, Entity character) {
    const ExcelLevelSpawn* row = ExcelLevelSpawn::Find(world.ValueOr<CharacterInfo>(character).spawnID);
    if (row) FSMManager::ChangeFSM(world, character, row->fsmID, row->defaultStateID);
    return row != nullptr;
}

}  // namespace rr
