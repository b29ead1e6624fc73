// The state effects that change how a character looks. Of several scales or colours the newest is in force.
#pragma once

#include "triggers/effects/state_effect_context.h"

namespace rr {

// On the entity where the skill system reports the effect that it made for a state.
struct StateSFXMailbox {};

// Plays an effect for as long as the state lasts.
struct StateEffectStateSFX : ICharacterStateEffect {
    int32_t sfxID = 0;
    Entity sfxOwner;  // on whose behalf it plays
    Entity target;
    Vec3 targetPos{0};
    bool onlyRender = true;    // it gets none of the target's variables
    Entity onCreateCompleted;  // the mailbox; a request that finds it gone is dropped
    Entity sfxEntity;          // the effect, once the mailbox has it

    bool Ticks() const { return true; }
    void Awake(const CreateInfo& info);
    void Enter(const CreateInfo& info, Parameters& parameters);
    void Update(Entity owner, Parameters& parameters);
    // Looks in the mailbox first, as the effect may have come since the last update.
    void Exit(Entity owner, Parameters& parameters) const;
};

// Exit leaves a scale of 1, whatever it was before.
struct StateEffectSetEntityScale : ICharacterStateEffect {
    float scale = 1;

    void Awake(const CreateInfo& info) { scale = info.Float(1); }
    void OnOverlay(Entity owner, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

struct StateEffectStateChaColor : ICharacterStateEffect {
    Vec3 color{1};

    void Awake(const CreateInfo& info);
    void OnOverlay(Entity owner, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

// A character that dies hidden stays so.
struct StateEffectHideRenderer : ICharacterStateEffect {
    void OnOverlay(Entity owner, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

struct StateEffectHideHPBar : ICharacterStateEffect {
    void OnOverlay(Entity owner, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

}  // namespace rr
