#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// The damage step. It applies the hits, then the heals, that skills have queued on the SkillEffectManager in this
// frame, announces each, and hands their state requests to the state system. A record that names someone who has gone
// is skipped. It also feeds the floating numbers and adds up the skill panel's damage.
class SkillHurtSystem : public ListenerSystem {
public:
    using Group = SkillSystemGroup;
    using After = Systems<class SkillSystem>;

    SkillHurtSystem();
    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

private:
    Entity skillEffectManager_;
};

}  // namespace rr
