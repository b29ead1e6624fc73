#pragma once

#include "assets/scenes/scene_components.h"
#include "skills/runtime/skill_owners.h"
#include "skills/runtime/skill_run.h"
#include "skills/sfx_snapshot.h"

namespace rr {

// Turns one update's requests into run entities. A run's BeforeSkill events run, and take effect, while it is being
// made: an effect has no pose, movement or end rules yet, so they can still change its target.
class SkillCreator {
public:
    SkillCreator(SkillEventHandle& handle, const SkillAllData& data, SkillOwners& owners, Random& beforeSkillSeeds,
                 Entity emptySFXPrefab);

    void CreateSkillEntity(const RequestSkill& request);
    void CreateSFXEntity(const RequestSFX& request);

private:
    // Removes the recorder's entry. Null when there is none.
    Entity TakeSnapshot(int64_t varIndex);
    Entity CreateEffectRun(const RequestSFX& request, const EffectConfig& config, Entity owner, Entity snapshot);
    void AddVisual(Entity effect, const EffectConfig& config, Entity lastSFX);
    // The entity already has its Blackboard and its HitTargetEntity buffer.
    void InitSkillEntity(Entity entity, SkillContext context, const SkillEventData& events,
                         const SharedIntData& duration);
    void ExecuteBeforeSkillEvent(Entity entity, const std::vector<SkillEventConfig>& events);

    World& world_;
    SkillEventHandle& handle_;
    const SkillAllData& data_;
    SkillOwners& owners_;
    Random& beforeSkillSeeds_;
    Entity emptySFXPrefab_;
    SceneSettings scene_;
};

// Destroys a snapshot that no effect will take, with the stand-in for the previous effect that it names.
void DiscardSnapshot(World& world, Entity snapshot);

}  // namespace rr
