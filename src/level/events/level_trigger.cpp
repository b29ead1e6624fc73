/*
 * Reads the triggers of level events and judges, for one level frame, whether an event runs and
 * whether it is finished. Times are turned from seconds into frames while reading, so judging
 * compares whole numbers. Time and Loop depend on the moment passed in; the triggers about deaths
 * and kills also look into the default world. Nothing is remembered between calls, so the caller
 * has to drop an event whose verdict is finished.
 */
#include "level/events/level_trigger.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "characters/character_life.h"
#include "characters/character_rosters.h"
#include "engine/ecs/ecs.h"
#include "engine/io/json_fields.h"
#include "engine/math/integer.h"
#include "level/events/enemy_count.h"

namespace rr {
namespace {

TriggerVerdict OnceIf(bool holds) { return {holds, holds}; }

// With start 60, interval 30 and end 121 this runs on frames 60, 90 and 120 and finishes on 121.
// With end 120 the last run and the finish share a frame. A start of INT32_MIN would overflow a
// plain subtraction.
TriggerVerdict JudgeLoop(int32_t frame, int32_t start, int32_t interval, int32_t end) {
    const bool onTheBeat = WrapMod(WrapSub(frame, start), interval) == 0;
    return {.runs = start <= frame && frame <= end && onTheBeat, .finished = frame >= end};
}

// One spawn id can stand for several characters, and a single dead one is enough. An id that has
// not been spawned counts as not dead.
bool IsAnyCharacterDeadBySpawnID(int32_t spawnID) {
    const World* world = World::Default();
    const auto* spawned = world ? world->Singleton<SpawnIDToIndex>() : nullptr;
    const auto* dead = world ? world->Singleton<DeadEntityIndices>() : nullptr;
    if (!spawned || !dead) return false;

    const auto indices = spawned->spawnIDToIndex.find(spawnID);
    return indices != spawned->spawnIDToIndex.end() &&
           std::ranges::any_of(indices->second, [&](int32_t index) { return dead->deadEntityIndices.contains(index); });
}

bool AllEnemiesAreKilled(const LevelMoment& moment) {
    // Before the last batch starts, an empty field is only a gap between batches. With an end time
    // of 45.5 seconds, the count matters from frame 2730.
    if (static_cast<float>(moment.levelFrame) / kLevelFramesPerSecond < moment.levelSpawnEndTime) return false;
    return World::Default() && CountEnemies(*World::Default()).alive == 0;
}

bool AllMinionsAreDead() {
    const World* world = World::Default();
    const auto* minions = world ? world->Singleton<MinionEntities>() : nullptr;
    // all_of holds for an empty list, so without the check for emptiness the event would run
    // before there is a first unit.
    return minions && !minions->minionEntities.empty() &&
           std::ranges::all_of(minions->minionEntities, [&](Entity minion) {
               return world->ValueOr<CharacterStatus>(minion).status == CharacterStatusType::Dead;
           });
}

}  // namespace

int32_t ToLevelFrame(float seconds) {
    // 12.5 seconds become frame 750. Level frames count up from 0, so a Time trigger holding
    // INT32_MIN matches none of them.
    const int32_t frame = FloorToInt(seconds * kLevelFramesPerSecond);
    return frame == INT32_MAX ? INT32_MIN : frame;
}

LevelTrigger LevelTrigger::Loop(float startTime, float intervalTime, float endTime) {
    return {LevelTriggerType::Loop, {ToLevelFrame(startTime), ToLevelFrame(intervalTime), ToLevelFrame(endTime)}};
}

bool LevelTrigger::IsComplete() const {
    if (triggerType == LevelTriggerType::Time) return !intParams.empty();
    return triggerType != LevelTriggerType::Loop || intParams.size() >= 3;
}

void LevelTrigger::ReadJson(const Json& json, JsonReader& reader) {
    // A bare "Time" or "Loop" is accepted here with no times at all; IsComplete is what reports it
    // later.
    if (!json.IsObject()) return reader.Read(json, triggerType);
    if (json.AsObject().size() != 1) throw DataError("expected one trigger type with its parameter");

    const auto& [name, parameter] = json.AsObject().front();
    reader.Read(Json(name), triggerType);
    switch (triggerType) {
        case LevelTriggerType::Time: intParams = {ToLevelFrame(reader.Read<float>(parameter))}; break;
        case LevelTriggerType::Loop:
            // The number of times is not checked here. IsComplete asks for at least three, and
            // judging uses the first three.
            for (const float time : reader.Read<std::vector<float>>(parameter)) intParams.push_back(ToLevelFrame(time));
            break;
        case LevelTriggerType::ChaDeadOr:
        case LevelTriggerType::ChaDeadAnd: reader.Read(parameter, intArrayParams1); break;
        default: throw DataError(name + " takes no parameter");
    }
}

TriggerVerdict JudgeLevelTrigger(const LevelTrigger& trigger, const LevelMoment& moment) {
    const std::vector<int32_t>& frames = trigger.intParams;
    using enum LevelTriggerType;
    switch (trigger.triggerType) {
        // LevelManager runs the begin and end events by their type. The empty verdict keeps them
        // in its list until then.
        case None:
        case LevelBegin:
        case LevelEnd: return {};
        // The test is for equality, so every frame has to be judged in turn: a skipped frame would
        // lose its event for good.
        case Time: return OnceIf(!moment.stopAccTime && moment.levelFrame == frames[0]);
        case Loop:
            return moment.stopAccTime ? TriggerVerdict{}
                                      : JudgeLoop(moment.levelFrame, frames[0], frames[1], frames[2]);
        case ChaDeadOr: return OnceIf(std::ranges::any_of(trigger.intArrayParams1, IsAnyCharacterDeadBySpawnID));
        // With an empty list all_of holds and any_of does not, so ChaDeadAnd without ids runs at
        // once and ChaDeadOr never does.
        case ChaDeadAnd: return OnceIf(std::ranges::all_of(trigger.intArrayParams1, IsAnyCharacterDeadBySpawnID));
        case KillAll: return OnceIf(AllEnemiesAreKilled(moment));
        case AllMinionDeath: return OnceIf(AllMinionsAreDead());
    }
    throw std::out_of_range(fmt::format("There is no level trigger type {}", static_cast<int>(trigger.triggerType)));
}

}  // namespace rr
