// One character riding another.
#pragma once

#include <cstdint>

#include "app/messages/event_message.h"
#include "characters/character_life.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

// On a character that can be mounted.
struct Rider {};

// The Owner rides the Mount.
enum class RideType : int32_t { None, Owner, Mount };

struct RidingCompanion {
    RideType rideType = RideType::None;
    Entity companion;
};

// On a mount: what its rider was doing when it got on.
struct MountMoveCommand {
    Vec2 targetPos{0};  // on the ground
    float maxSpeed = 0;
    Quat rotation{1, 0, 0, 0};
    CharacterStatusType status = CharacterStatusType::None;
};

// Waits until a character of that row exists.
struct RideToEntityBySpawnID {
    int32_t skillID = 0;  // who asked, for error messages
    Entity entity;        // the rider
    int32_t spawnID = 0;  // the mount's LevelSpawn row
};
static_assert(MessageBody<RideToEntityBySpawnID>);

}  // namespace rr
