#pragma once

#include <cstdint>

#include "app/messages/event_message.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

// Where a sound plays: at the origin, following `source`, or at `position`.
enum class PlayOneShotMode : int32_t { Global, Entity, Position };

struct PlaySoundOneShotRequest {
    PlayOneShotMode playOneShotMode = PlayOneShotMode::Global;
    Vec3 position{0};
    Entity source;
    int32_t soundID = 0;  // SoundList row
    bool loop = false;
};
static_assert(MessageBody<PlaySoundOneShotRequest>);

}  // namespace rr
