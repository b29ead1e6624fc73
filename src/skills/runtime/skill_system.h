#pragma once

#include "app/messages/system_groups.h"
#include "engine/math/random.h"
#include "skills/runtime/skill_owners.h"

namespace rr {

// Starts a run for each EventRequestSkill and EventRequestSFX, then advances every run's clock and runs the events that
// are due, a new run's frame 0 among them. It refuses no cast: cooldowns and prohibitions are the requester's to check.
// It waits for SkillManager::Initialize, the train, the damage step and the scene's settings.
class SkillSystem : public ListenerSystem {
public:
    using Group = SkillSystemGroup;

    SkillSystem();
    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

private:
    Entity emptySFXPrefab_;  // the visual of an effect without a path
    Entity sfxBBRecorder_;
    SkillOwners owners_;
    Random beforeSkillSeeds_;
};

}  // namespace rr
