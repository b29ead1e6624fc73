// Adding carriages to the level's train and finding them. Main thread only. To remove one, see TrainMatchSystem.
#pragma once

#include "engine/ecs/transform.h"
#include "level/train/train.h"

namespace rr {

struct ExcelLevelSpawnLv;

namespace TrainSystemExtensions {

inline constexpr int32_t kAtTheEnd = -1;

// Which of the chassis, and of their frames on the screens, a unit gets.
int32_t ChassisLevel(const ExcelLevelSpawnLv& unit);

// Adds an empty carriage at `index` (past the end is at the end), asks for the chassis of that level and adds
// `speedPct` to the train's bonus. Null when there is no train.
Entity AddTrainNode(World& world, int32_t quality, int32_t speedPct, int32_t index = kAtTheEnd);

// Asks for the unit that is to ride a carriage. `callback`, if given, carries a MonsterCreateCallback.
void RequestPassenger(World& world, const ExcelLevelSpawnLv& unit, Entity trainNode, Entity callback = {});

// Puts a carriage `index` cells behind the head at once, and writes the pose it has there into `refTransform`. False
// without a train or a track.
bool TryUpdateTrainNodePosition(World& world, Entity trainNode, int32_t index, LocalTransform& refTransform);

// Returns the chassis of a carriage that is about to go to its pool.
void DestroyTrainChassis(World& world, Entity trainNode);

// The carriages, the head first; null when there is no train.
Buffer<TrainNode>* TryGetTrainNodes(World& world);

// Sets every TrainNodeIndex to its carriage's place. Whoever changes the list calls it.
void RenumberTrainNodes(World& world);

}  // namespace TrainSystemExtensions
}  // namespace rr
