// The train and its carriages ("nodes"). A `t` is a fraction of the loop.
#pragma once

#include <array>
#include <cstdint>

#include "app/messages/event_message.h"
#include "engine/core/fields.h"
#include "engine/ecs/entity.h"

namespace rr {

// Buffer element on the train: its carriages, the head first.
struct TrainNode {
    Entity entity;
};

struct TrainBaseSpeed {
    int32_t baseSpeed = 0;  // thousandths of a unit per second
};

// The sum of the bonuses of units and states.
struct TrainSpeedPct {
    int32_t speedPct = 0;  // thousandths of the base speed
};

// Where the head is.
struct TrainCurT {
    float t = 0;  // in [0, 1)
};

enum class TrainProperty : int32_t { TrainSpeed, TrainBaseSpeed, TrainSpeedPct };

// The speed figures for skills to read, in thousandths, by TrainProperty. The rest stay 0.
struct TrainProperties {
    std::array<int32_t, 7> properties{};
};

// A carriage's place in the train's buffer. Whoever changes the buffer renumbers them.
struct TrainNodeIndex {
    int32_t index = 0;
};

// Where a carriage is.
struct TrainNodeCurT {
    float t = 0;  // in [0, 1]
};

// Where it should be.
struct TrainNodeTargetT {
    float t = 0;  // in [0, 1)
};

// While enabled, the carriage slides onto another to merge with it.
struct TrainNodeMatchTarget {
    static constexpr bool kEnableable = true;

    Entity matchTarget;
    float targetT = 0;    // the train system keeps it on the target
    float matchTime = 0;  // seconds that the whole slide takes
};

struct TrainNodeMatchTime {
    float time = 0;  // seconds of the slide that are left
};

// What the carriage added to TrainSpeedPct, and takes away with it.
struct TrainNodeSpeedPct {
    int32_t speedPct = 0;
};

struct TrainPassenger {
    Entity passenger;  // null until its unit has spawned
};

// A carriage's model, and the template to whose pool that returns. Both are null until it has loaded.
struct TrainNodeChassis {
    Entity chassis;
};

struct TrainNodeChassisPrefab {
    Entity prefab;
};

// On an entity that waits for something on a carriage's behalf.
struct ChassisSpawner {
    Entity trainNode;
};

// Buffer element on TrainSystem's entity: a chassis seated at the last playback, waiting for its draw order.
struct TrainChassisCreateInfo {
    Entity trainNode;
    Entity chassis;
};

// Buffer element on a chassis.
struct TrainNodeRenderer {
    Entity renderer;
    RR_FIELDS(renderer)
};

// A merge, by LevelSpawn rows.
struct EventMonsterMatch3 {
    int32_t srcID = 0;
    int32_t destID = 0;
};
static_assert(MessageBody<EventMonsterMatch3>);

}  // namespace rr
