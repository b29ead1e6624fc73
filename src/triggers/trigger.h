// A trigger is an entity that a character carries. It wakes on every event of its timing, whoever that concerns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "app/messages/event_message.h"
#include "engine/core/int_map.h"
#include "engine/ecs/entity.h"

namespace rr {

// Loop is every update. Nothing raises ChaBorn or GetOffMount.
enum class TriggerTimingType : int32_t {
    None,
    Loop,
    ChaDead,
    ChaHurt,
    EnterFight,
    ExitFight,
    ChaBorn,
    GetOnMount,
    GetOffMount,
    StateEnter,
    StateExit,
    EnterArea,
    ExitArea,
};

struct TriggerID {
    int32_t id = 0;  // TriggerList row
};

struct TriggerTiming {
    TriggerTimingType type = TriggerTimingType::None;
};

struct TriggerOwner {
    Entity owner;
};

// Buffer element on the carrier.
struct TriggerEntityRef {
    TriggerTimingType timingType = TriggerTimingType::None;
    Entity entity;
};

// The body of every trigger event.
struct TriggerParams {
    Entity src;     // the killer, the attacker, the rider, the state's source or the area; null for a fight
    Entity target;  // the character to whom it happened
};
static_assert(MessageBody<TriggerParams>);

struct RemoveTriggerRequest {
    Entity owner;
    int32_t triggerID = 0;
};
static_assert(MessageBody<RemoveTriggerRequest>);

// The triggers of the running level. The trigger system owns it; it is written on the main thread only.
struct TriggerSharedData {
    static TriggerSharedData& Instance() {
        static TriggerSharedData instance;
        return instance;
    }
    void Dispose() { *this = {}; }

    void Register(const TriggerEntityRef& trigger) { triggers[trigger.timingType].push_back(trigger.entity); }
    void Unregister(const TriggerEntityRef& trigger) { std::erase(triggers[trigger.timingType], trigger.entity); }

    // In order of registration. Good until the next Register or Unregister.
    std::span<const Entity> Waiting(TriggerTimingType timing) const {
        const auto found = triggers.find(timing);
        return found == triggers.end() ? std::span<const Entity>() : found->second;
    }

    std::map<TriggerTimingType, std::vector<Entity>> triggers;  // the live instances
    IntMap<int32_t, Entity> triggersByID;                       // the template of each TriggerList row
};

}  // namespace rr
