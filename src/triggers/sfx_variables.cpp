#include "triggers/sfx_variables.h"

#include <fmt/core.h>

#include "presentation/effects/sfx.h"
#include "skills/sfx_snapshot.h"

namespace rr {
namespace {

int64_t SnapshotKey(int32_t sfxID, SFXSnapshotOrigin origin) {
    const uint64_t high = static_cast<uint32_t>(origin.serial) | static_cast<uint32_t>(origin.writer);
    return int64_t{sfxID} | static_cast<uint32_t>(origin.requester) << 16 | static_cast<int64_t>(high << 32);
}

}  // namespace

void AttachVariables(RequestSFX& request, const Blackboard& variables, Entity lastSFX, SFXSnapshotOrigin origin,
                     Entity sfxBBRecorder, CommandBuffer& commands) {
    request.blackboardVars =
        commands.Create(SFXLastOne{lastSFX}, SkillTrait{}, SkillTargetLocation{}, variables, Buffer<HitTargetEntity>{},
                        EntityName{fmt::format("BlackboardVars_{}", request.sfxID)});
    request.varIndex = SnapshotKey(request.sfxID, origin);
    commands.Append(sfxBBRecorder, SFXBlackboardRecorder{request.varIndex, request.blackboardVars});
}

}  // namespace rr
