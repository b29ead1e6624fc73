#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// Removes the runs that carry a SkillFinishTag, and frees their casters to cast again. Whatever else they did stays.
class SkillFinishSystem : public System {
public:
    using Group = SkillSystemGroup;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
