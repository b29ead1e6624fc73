#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// A character dies when its hit points run out or ForceDead is enabled. This does all that happens in that moment, and
// asks for the action that takes the character off the field. Also answers EventPlayerRevive. A pause stops neither.
class CharacterDeadSystem : public ListenerSystem {
public:
    using Group = CharacterSystemGroup;

    static constexpr int32_t kDeadSfxID = 2;  // the SpecialEffects row that shows a unit falling in combat

    CharacterDeadSystem() : ListenerSystem({EventIDs::EventPlayerRevive}) {}

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
