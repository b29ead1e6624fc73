// Handing a character's variables to the effect that a trigger or a state asks for.
#pragma once

#include <fmt/core.h>

#include "blackboard/blackboard.h"
#include "engine/ecs/command_buffer.h"
#include "presentation/effects/sfx.h"
#include "skills/sfx_snapshot.h"
#include "skills/skill_requests.h"

namespace rr {

// What keeps one requester's snapshot apart from every other's.
struct SFXSnapshotOrigin {
    enum class Writer : uint32_t { Trigger = 1u << 28, State = 1u << 29 };

    Writer writer;
    int32_t requester;  // a trigger's row or a character's running index
    int32_t serial;     // the writer never repeats it
};

// The key of the snapshot on the recorder.
int64_t SnapshotKey(int32_t sfxID, SFXSnapshotOrigin origin);

// Records a snapshot of `variables` on the recorder, and names it in the request. `lastSFX` may be null. `maker` is
// the world, to make it at once, or a command buffer.
template <class Maker>
void AttachVariables(RequestSFX& request, const Blackboard& variables, Entity lastSFX, SFXSnapshotOrigin origin,
                     Entity sfxBBRecorder, Maker& maker) {
    request.blackboardVars =
        maker.Create(SFXLastOne{lastSFX}, SkillTrait{}, SkillTargetLocation{}, variables, Buffer<HitTargetEntity>{},
                     EntityName{fmt::format("BlackboardVars_{}", request.sfxID)});
    request.varIndex = SnapshotKey(request.sfxID, origin);
    maker.Append(sfxBBRecorder, SFXBlackboardRecorder{request.varIndex, request.blackboardVars});
}

}  // namespace rr
