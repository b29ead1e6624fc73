#include "triggers/trigger_instances.h"

#include "characters/character.h"
#include "tables/rows/trigger_rows.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

std::string InstanceName(int32_t spawnID, const ExcelTriggerList& row, TriggerOrigin origin) {
    if (origin == TriggerOrigin::Spawn) return fmt::format("TriggerOnMonster_{}_{}", spawnID, row.id);
    return fmt::format("TriggerOnMonster_{}_{}_{}", spawnID, row.id, row.triggerName);
}

}  // namespace

Entity InstantiateTrigger(World& world, Entity owner, int32_t triggerID, const Blackboard& seed, TriggerOrigin origin) {
    TriggerSharedData& registry = TriggerSharedData::Instance();
    const ExcelTriggerList* row = ExcelTriggerList::Find(triggerID);
    const Entity* prototype = registry.triggersByID.Find(triggerID);
    if (!row || !prototype || !world.Exists(*prototype)) return kNullEntity;

    const Entity trigger = world.Instantiate(*prototype);
    world.Add(trigger, TriggerOwner{owner});
    world.SetName(trigger, InstanceName(world.ValueOr<CharacterInfo>(owner).spawnID, *row, origin));

    Blackboard& blackboard = *world.Add<Blackboard>(trigger);
    blackboard.CopyFrom(seed);
    const auto* declared = world.FindBuffer<TriggerBlackboard>(trigger);
    if (declared && origin != TriggerOrigin::Skill) blackboard.InitByTriggerBlackboards(declared->Items());

    const TriggerEntityRef reference{static_cast<TriggerTimingType>(row->triggerTiming), trigger};
    world.Append(owner, reference);
    registry.Register(reference);
    return trigger;
}

void ReleaseTriggers(World& world, Entity owner) {
    auto* triggers = world.FindBuffer<TriggerEntityRef>(owner);
    if (!triggers) return;
    for (const TriggerEntityRef& trigger : *triggers) {
        TriggerSharedData::Instance().Unregister(trigger);
        world.Destroy(trigger.entity);
    }
    triggers->clear();
}

}  // namespace rr
