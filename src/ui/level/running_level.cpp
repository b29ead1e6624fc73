/*
 * Gives the screens one way to the running level, so that they need not deal with a missing world
 * or LevelManager in most queries. Pausing goes to the LevelManager, questions about the train are
 * answered from the world's TrainNode buffer, and the end of a level is announced through the
 * EventManager.
 */
#include "ui/level/running_level.h"

#include "app/messages/event_ids.h"
#include "app/messages/event_manager.h"
#include "characters/character.h"
#include "engine/ecs/ecs.h"
#include "level/level_manager.h"
#include "level/level_messages.h"
#include "level/train/train_match_system.h"

namespace rr::RunningLevel {

void Pause(PauseFlag reason) {
    if (LevelManager* level = LevelManager::Instance()) level->PauseTimeTick(reason);
}

void Resume(PauseFlag reason) {
    if (LevelManager* level = LevelManager::Instance()) level->ResumeTimeTick(reason);
}

// No value means no train, which differs from a train of 0 carriages.
std::optional<int> CarriageCount() {
    const auto* train = Singleton<Buffer<TrainNode>>();
    return train ? std::optional(static_cast<int>(train->size())) : std::nullopt;
}

std::optional<std::vector<TrainRider>> Riders() {
    const auto* train = Singleton<Buffer<TrainNode>>();
    if (!train) return std::nullopt;

    std::vector<TrainRider> riders;
    for (const TrainNode& node : *train) {
        const Entity passenger = World::Default()->ValueOr<TrainPassenger>(node.entity).passenger;
        // A carriage whose passenger has no CharacterInfo yet is left out, so there can be fewer
        // riders than CarriageCount tells.
        if (const auto* unit = Find<CharacterInfo>(passenger))
            riders.push_back({unit->spawnID, passenger, node.entity});
    }
    return riders;
}

TrainMatchSystem* MergerFor(std::span<const Entity> carriages) {
    TrainMatchSystem* merger = World::Default() ? World::Default()->Systems().Find<TrainMatchSystem>() : nullptr;
    if (!merger) return nullptr;
    for (const auto& group : merger->matchTrainNodes) {
        // A carriage counts as taken whether it is the target of a merge or one of the others. One
        // taken carriage is enough to refuse the whole request.
        const auto isIn = [&](Entity node) { return node == group.targetEntity || group.others.contains(node); };
        if (std::ranges::any_of(carriages, isIn)) return nullptr;
    }
    return merger;
}

void ReportDefeat() {
    // Reads the stage from LevelManager without a null check, so it has to be called before the
    // level is gone.
    const EventEndLevel defeat{.levenID = LevelManager::Instance()->levelStageID, .success = false};
    EventManager::Dispatch(EventIDs::EventEndLevel, defeat, false);
}

void Leave() { EventManager::DispatchMsgImmediately({EventIDs::EventExitLevelEnterLobby}); }

}  // namespace rr::RunningLevel
