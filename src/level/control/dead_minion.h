// A dead unit that waits to be revived.
#pragma once

#include "app/messages/event_message.h"
#include "engine/ecs/entity.h"

namespace rr {

struct MinionDeadMsg {
    Entity entity;
};
static_assert(MessageBody<MinionDeadMsg>);

struct DeadMinionInfo {
    Entity minionEntity;
    Entity mirrorEntity;  // its ghost
    Entity sfxEntity;     // the marker: first its load request, then its instance
    float time = 0;       // seconds left
};
static_assert(MessageBody<DeadMinionInfo>);

struct DeadMinionRevive {
    Entity minionEntity;
};
static_assert(MessageBody<DeadMinionRevive>);

// The player cuts the wait short.
struct FastReviveMsg {
    Entity minionEntity;
};
static_assert(MessageBody<FastReviveMsg>);

}  // namespace rr
