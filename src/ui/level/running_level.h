// The level as its screens reach it, between updates of the world. Outside a level the answers are empty and nothing
// changes.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/ecs/world.h"
#include "level/level_global_data.h"
#include "level/train/train.h"

namespace rr {

class TrainMatchSystem;

// A unit on the train.
struct TrainRider {
    int spawnID = 0;
    Entity passenger;
    Entity trainNode;
};

namespace RunningLevel {

template <class T>
T* Singleton() {
    return World::Default() ? World::Default()->Singleton<T>() : nullptr;
}

template <class T>
T* Find(Entity entity) {
    return World::Default() ? World::Default()->Find<T>(entity) : nullptr;
}

void Pause(PauseFlag reason);
void Resume(PauseFlag reason);

// Those whose unit is still on its way included. Nothing without a train.
std::optional<int> CarriageCount();
// The head first. Nothing without a train.
std::optional<std::vector<TrainRider>> Riders();

// Null while any of these carriages is part of a merge already.
TrainMatchSystem* MergerFor(std::span<const Entity> carriages);

// Tells the quests that the stage was given up.
void ReportDefeat();
// Every screen is closed when this returns.
void Leave();

}  // namespace RunningLevel

}  // namespace rr
