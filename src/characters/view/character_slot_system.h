#pragma once

#include "app/messages/system_groups.h"
#include "characters/character_view.h"

namespace rr {

// Keeps every character's slots at the world poses of their objects.
class CharacterSlotSystem : public System {
public:
    using Group = CharacterSystemGroup;

    void OnUpdate(Frame& frame) override;

    // A slot whose object has no world pose keeps its last.
    static void Refresh(const World& world, Buffer<SlotEntity>& slots);

    // The character's first slot of that name, or null. Jobs may ask too.
    static const SlotEntity* GetSlotEntity(const World& world, Entity character, std::string_view slotName);
};

// Stands every boss part on the ground under its slot.
class BossPartSystem : public System {
public:
    using Group = CharacterSystemGroup;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
