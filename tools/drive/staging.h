// Ways round the screens, for tests, pictures and measurements that need a level in some state. What cannot be done
// throws DriveError.
#pragma once

#include <string>
#include <string_view>

#include "characters/spawning/spawn_monster_request.h"

namespace rr {

class Driver;

inline constexpr int kSandboxStage = 9000;  // no table has a row for it, so it has no waves

// The project path of a level's configuration, such as "Stage1_1".
std::string LevelConfigPath(std::string_view name);

// Both switch the phase as the screens do, and run no frame.
void SwitchToLobby();
void SwitchToLevel(int stageID, std::string_view levelConfig);

// Enters a level and runs until its scene and its markers are there, and the player character if the tables have one.
void StageLevel(Driver& driver, int stageID, std::string_view levelConfig);

// Makes the player one who has won every stage, owns every turret and is rich. For the title phase.
void StageVeteran(Driver& driver);

// For one character of a LevelSpawn row, in that row's camp, at a point on the ground.
SpawnMonsterRequest SpawnRequestAt(int spawnID, Vec2 place);
// Runs until the character is there, and returns it.
Entity StageCharacter(Driver& driver, SpawnMonsterRequest request);

// Adds a carriage at the end of the train, runs until its unit and its chassis are there, and returns the carriage.
Entity StageCarriage(Driver& driver, int spawnID);

}  // namespace rr
