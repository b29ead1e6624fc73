// Short, timed behaviours of one character. Start one by posting an ActionRequest as EventRequestChaAction; it stops
// a running action of its own kind. Times are seconds, and the fields that an action keeps for itself start at 0.
#pragma once

#include <cstdint>
#include <variant>

#include "app/messages/event_message.h"
#include "engine/core/fixed_list.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

// Ends by dropping the awards and returning the character to its pool.
struct DeadAction {
    float duration = 0;
    FixedList32<int32_t> awardIDs;  // ScenePropAward rows
    Entity prefab;
    float time = 0;
};

struct HitColorAction {
    float duration = 0;
    float lerpValue = 0;
    float time = 0;
};
inline constexpr HitColorAction kHitFlash{.duration = 0.25f, .lerpValue = 0.55f};

struct PlayerDeadAction {
    float duration = 0;
    float time = 0;
};

// Straight on for a distance.
struct UniformStraightLineMoveActionAction {
    float maxDistance = 0;
    float speed = 0;  // units per second
    Vec3 direction{0};
    float curDistance = 0;
};

struct SetAlphaAction {
    float time = 0;
    float fadeTime = 0;
    float fromAlpha = 0;  // in [0, 1]
    float toAlpha = 0;
};

struct ParabolicMoveAction {
    Vec3 startPos{0};
    Vec3 targetPos{0};
    float relH = 0;  // how far the arc rises above its higher end
    float time = 0;  // of the whole flight
    float curTime = 0;
    float g = 0;
    Vec2 v0{0};  // horizontal and vertical launch speed
};

struct MinionDeadAction {
    float duration = 0;
    float time = 0;
};

// Straight on for a time.
struct USLMoveTimeAndSpeedAction {
    float duration = 0;
    float speed = 0;  // units per second
    Vec3 direction{0};
    float curTime = 0;
};

struct AttractMoveAction {
    float duration = 0;
    float speed = 0;  // units per second
    Entity target;
    Vec3 targetPos{0};  // stands in for a target that is null or has no transform
    float curTime = 0;
};

// The kinds of ActionPayload, in its order.
enum class ActionType : int32_t {
    Dead,
    HitColor,
    PlayerDead,
    UniformStraightLineMoveAction,
    SetAlpha,
    ParabolicMove,
    MinionDead,
    USLMoveTimeAndSpeed,
    AttractMove,
};

using ActionPayload =
    std::variant<DeadAction, HitColorAction, PlayerDeadAction, UniformStraightLineMoveActionAction, SetAlphaAction,
                 ParabolicMoveAction, MinionDeadAction, USLMoveTimeAndSpeedAction, AttractMoveAction>;

struct ActionRequest {
    Entity characterEntity;
    ActionPayload actionDatas;
};
static_assert(MessageBody<ActionRequest>);

// Buffer element on every character.
struct CharacterAction {
    enum class RunStatus : int32_t { Ready, Runing, Break, Finish };

    ActionPayload payload;
    RunStatus runing = RunStatus::Ready;  // Break: superseded, and about to exit

    ActionType Type() const { return static_cast<ActionType>(payload.index()); }
};

}  // namespace rr
