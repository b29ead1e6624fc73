// The components of a prop: a coin, a chest or any other pickup that gives its award once and is gone.
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

// The award is given on the prop's first active frame, or when its life ends.
enum class ScenePropAwardTriggerTime : int32_t { OnRequest, OnHitPlayer };
RR_ENUM(ScenePropAwardTriggerTime, OnRequest, OnHitPlayer)

enum class ScenePropEffectType : int32_t { None, RecoveryPct, AddAttackDamage, AddChaState };
enum class ScenePropTargetType : int32_t { None, CollidedObj, Player, AllFriends };

struct ScenePropInfo {
    int32_t id = 0;
    float duration = -1;  // seconds; negative for ever
    ScenePropAwardTriggerTime triggerTime = ScenePropAwardTriggerTime::OnRequest;
    Entity triggerEntity;  // the player, once it has come within range
    RR_FIELDS(id, duration, triggerTime, triggerEntity)
};

struct ScenePropDelay {
    float delay = 0;  // seconds before the prop is active
    RR_FIELDS(delay)
};

struct ScenePropCurDelayTime {
    float time = 0;  // seconds waited
};

struct ScenePropLifeTime {
    float time = 0;  // seconds active
};

// The prop lies until the player is within `range`, then flies to it and ends its life within `radius`.
struct ScenePropWaitToHitPlayer {
    float radius = 0;
    float range = 0;
    float speed = 0;         // units per second
    float acceleration = 0;  // added to the speed for each second of its life
    bool triggered = false;
    RR_FIELDS(radius, range, speed, acceleration, triggered)
};

struct ScenePropID {
    int32_t id = 0;  // ScenePropAward row
};

// The template to whose pool it returns.
struct ScenePropInstance {
    Entity prefab;
};

// On an entity that waits for a prop's template.
struct ScenePropSpawnComponent {
    int32_t index = 0;
    int32_t awardID = 0;
    Vec3 position{0};
};

}  // namespace rr
