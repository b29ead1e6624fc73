// What happens to an effect in each frame once its skill events have run.
#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// Moves the effects and ends those whose end rule is met. A pause stops flights, arcs and circling, and nothing else.
class SFXUpdateSystem : public System {
public:
    using Group = SkillSystemGroup;
    using After = Systems<class SkillSystem, class SFXSystem>;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
};

// Imposes SFXRotateOverride on whatever facing the movement gave.
class SFXOverrideUpdateSystem : public System {
public:
    using Group = SkillSystemGroup;
    using After = Systems<SFXUpdateSystem>;

    void OnUpdate(Frame& frame) override;
};

// Hands the arc of a curve effect to the lines of its visual.
class SFXCurveSystem : public System {
public:
    using Group = SkillSystemGroup;
    using After = Systems<SFXUpdateSystem>;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
