// The records of the presentation that templates and scenes may carry.
#include "engine/ecs/serialization.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/effects/skill_warning.h"

namespace rr {

RR_REGISTER_COMPONENTS(Buffer<PlayAnimationRequest>, Buffer<StopAnimationRequest>, FrameMirror, SkillWarningParam);

}  // namespace rr
