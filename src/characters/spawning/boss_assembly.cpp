/*
 * Puts a boss together from parts that are spawned separately, by counting their arrivals down.
 * When the boss appears, BossPartCount takes the number of parts in its row, and a spawn event
 * goes out for each part whose own row is found. When a part appears, it joins the boss's buffer
 * and lowers the count; the arrival that brings it to zero writes the entities into the
 * blackboards. OnBossCreated has to run for the boss first, as OnBossPartCreated returns at once
 * without the count and the buffer.
 */
#include "characters/spawning/boss_assembly.h"

#include <array>

#include "app/messages/event_dispatcher.h"
#include "blackboard/blackboard.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character_life.h"
#include "characters/spawning/spawn_monster_request.h"
#include "characters/view/character_slot_system.h"
#include "characters/view/character_tint.h"
#include "skills/character_skills.h"
#include "tables/rows/character_rows.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

constexpr float kAnyDistance = 999999.0f;
constexpr int32_t kSlotMarkerID = -9999;

// Part IDs count from 0 and the row's slots from 1, so part 0 gets slot1 and part 3 gets slot4. A
// fifth part gets an empty name instead of a read past the array.
FixedText64 SlotNameOf(const ExcelMultiPartBoss& row, size_t partID) {
    const std::array slots{row.slot1, row.slot2, row.slot3, row.slot4};
    return partID < slots.size() ? slots[partID] : FixedText64();
}

void RequestPart(World& world, const BossPart& part, const ExcelLevelSpawn& row) {
    SpawnMonsterRequest request{.id = row.id,
                                .count = 1,
                                .camp = world.Get<CharacterFightData>(part.bossEntity).camp,
                                .overrideSkill = true,
                                .skillInfos = FixedList32<int32_t>::From(row.skillIDs),
                                .hpMultiple = world.Get<MonsterHpMultiple>(part.bossEntity).multiple,
                                .isBossPart = true,
                                .bossPart = part,
                                .markerSpawner = {.id = kSlotMarkerID}};
    // The slot's pose is copied as it is at the moment of the request. Without such a slot, the
    // marker keeps its default pose.
    if (const SlotEntity* slot = CharacterSlotSystem::GetSlotEntity(world, part.bossEntity, part.slotName)) {
        request.markerSpawner.position = slot->position;
        request.markerSpawner.rotation = slot->rotation;
    }
    EventDispatcher::DispatchEvent(EventIDs::EventSpawnEnemy, request, world);
}

// Raises both values by the part's own, so points already lost stay lost: a boss at 800 of 1000
// that gains a part with 300 of 300 stands at 1100 of 1300.
void AddHitPoints(CharacterAtbTree& boss, const CharacterAtbTree& part) {
    for (const AtbType type : {AtbType::Hp, AtbType::BaseMaxHp})
        boss.SetAtb(type, boss.GetAtb(type) + part.GetAtb(type));
}

void NameBossAndParts(World& world, Entity listener, Entity boss) {
    auto* blackboard = world.Find<Blackboard>(listener);
    if (!blackboard) return;
    blackboard->Set("Boss", boss);
    int number = 0;
    for (const auto [part] : world.Get<Buffer<BossPartElement>>(boss)) {
        blackboard->Set(fmt::format("BossPart{}", ++number), part);
    }
}

// A trigger starts from a copy of its character's blackboard, so what is written to the member
// later would not reach it. That is why the triggers are written one by one.
void IntroduceBossTo(World& world, Entity member, Entity boss) {
    NameBossAndParts(world, member, boss);
    if (const auto* triggers = world.FindBuffer<TriggerEntityRef>(member)) {
        for (const TriggerEntityRef& trigger : *triggers) NameBossAndParts(world, trigger.entity, boss);
    }
}

}  // namespace

void OnBossCreated(World& world, Entity boss) {
    const ExcelMultiPartBoss* row = ExcelMultiPartBoss::Find(world.Get<CharacterInfo>(boss).spawnID);
    const auto* renderable = world.Find<CharacterRenderable>(boss);
    if (!row || !renderable) return;

    world.Add(boss, BossPartCount{static_cast<int32_t>(row->partIDs.size())});
    world.AddBuffer<BossPartElement>(boss);
    for (int32_t partID = 0; partID < std::ssize(row->partIDs); ++partID) {
        AddPartTint(world, renderable->entity, partID);
        const ExcelLevelSpawn* partRow = ExcelLevelSpawn::Find(row->partIDs[partID]);
        if (!partRow) continue;
        for (const int skillID : partRow->skillIDs) {
            world.Append(boss, CharacterSkillInfo{skillID, SkillCastType::AutoCast, kAnyDistance});
        }
        RequestPart(world, {partID, SlotNameOf(*row, partID), boss, row->shareHP > 0}, *partRow);
    }
}

void OnBossPartCreated(World& world, Entity part) {
    const auto* link = world.Find<BossPart>(part);
    if (!link) return;
    const Entity boss = link->bossEntity;
    auto* missing = world.Find<BossPartCount>(boss);
    auto* parts = world.FindBuffer<BossPartElement>(boss);
    if (!missing || !parts) return;

    parts->push_back({part});
    // PlayerCollectJob leaves such a part without a life bar of its own, because its points are
    // counted here.
    if (link->sharedHP) AddHitPoints(world.Get<CharacterAtbTree>(boss), world.Get<CharacterAtbTree>(part));
    if (--missing->count != 0) return;

    world.Remove<BossPartCount>(boss);
    IntroduceBossTo(world, boss, boss);
    for (const auto [member] : *parts) IntroduceBossTo(world, member, boss);
}

// The buffer itself is the sign: OnBossCreated adds it, and ForgetLastLife takes it off an entity
// that is used again.
bool TakesParts(const World& world, Entity boss) { return world.Has<Buffer<BossPartElement>>(boss); }

}  // namespace rr
