/*
 * Copies the world poses of slot objects into the characters' buffers and stands boss parts by
 * them. Refresh does the copying inside a scheduled job, and BossPartSystem finds its slot in the
 * result through GetSlotEntity.
 */
#include "characters/view/character_slot_system.h"

#include "characters/boss_part.h"
#include "engine/ecs/transform.h"
#include "engine/math/geometry.h"

namespace rr {

void CharacterSlotSystem::OnUpdate(Frame& frame) {
    // Not waited for here: the next readers of the slots wait through the world.
    const World& world = frame.world;
    frame.Each<Buffer<SlotEntity>>()
        .InBatchesOf(kLightBatchSize)
        .Touching<const LocalToWorld>()
        .Schedule(Name(), [&world](Buffer<SlotEntity>& slots) { Refresh(world, slots); });
}

void CharacterSlotSystem::Refresh(const World& world, Buffer<SlotEntity>& slots) {
    for (SlotEntity& slot : slots.Items()) {
        const auto* pose = world.Find<LocalToWorld>(slot.value);
        if (!pose) continue;
        slot.position = pose->Position();
        slot.rotation = pose->Rotation();
    }
}

// The pointer leads into the character's buffer, so it should not be kept once slots may be added
// or removed.
const SlotEntity* CharacterSlotSystem::GetSlotEntity(const World& world, Entity character, std::string_view slotName) {
    const auto* slots = world.FindBuffer<SlotEntity>(character);
    return slots ? rr::GetSlotEntity(slots->Items(), slotName) : nullptr;
}

void BossPartSystem::OnUpdate(Frame& frame) {
    frame.Each<LocalTransform, const BossPart>().Parallel([&](LocalTransform& pose, const BossPart& part) {
        // Without a boss, a buffer or a slot of that name, the part stays where it is. Only the
        // position is written, so it keeps its own rotation.
        const SlotEntity* slot = CharacterSlotSystem::GetSlotEntity(frame.world, part.bossEntity, part.slotName);
        if (slot) pose.position = FlattenY(slot->position);
    });
}

}  // namespace rr
