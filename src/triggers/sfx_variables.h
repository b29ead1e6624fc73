// Handing a character's variables to the effect that a trigger or a state asks for.
#pragma once

#include "blackboard/blackboard.h"
#include "engine/ecs/command_buffer.h"
#include "skills/skill_requests.h"

namespace rr {

// What keeps one requester's snapshot apart from every other's.
struct SFXSnapshotOrigin {
    enum class Writer : uint32_t { Trigger = 1u << 28, State = 1u << 29 };

    Writer writer;
    int32_t requester;  // a trigger's row or a character's running index
    int32_t serial;     // the writer never repeats it
};

// Records a snapshot of `variables` on the recorder, and names it in the request. `lastSFX` may be null.
void AttachVariables(RequestSFX& request, const Blackboard& variables, Entity lastSFX, SFXSnapshotOrigin origin,
                     Entity sfxBBRecorder, CommandBuffer& commands);

}  // namespace rr
