#pragma once

#include "app/messages/system_groups.h"
#include "triggers/effects/state_effect_context.h"

namespace rr {

// What the state system remembers from one update to the next.
struct StateLedger {
    int32_t globalStateEffectIndex = 1;  // the last serial given to an effect
    int32_t lastGroupSerial = 0;
    ForbidFlagCounter forbidFlagCounter;
};

// Adds and deletes states as they were asked for, then those of AsyncChaStates, and announces each to the triggers.
// Unless the level is paused it then ticks every effect and state. A state that has run out goes in the next update.
class CharacterStateSystem : public ListenerSystem {
public:
    using Group = CharacterSystemGroup;
    using After = Systems<class MonsterMoveSystem, class PlayerMoveSystem>;

    CharacterStateSystem();
    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

private:
    StateLedger ledger_;
};

}  // namespace rr
