/*
 * Creates and removes the triggers that characters carry. An instance is recorded twice, in its
 * owner's TriggerEntityRef buffer and in the TriggerSharedData registry, and each function that
 * adds or removes one keeps both in step.
 */
#include "triggers/trigger_instances.h"

#include "characters/character.h"
#include "tables/rows/trigger_rows.h"

namespace rr {
namespace {

std::string InstanceName(int32_t spawnID, const ExcelTriggerList& row, TriggerOrigin origin) {
    if (origin == TriggerOrigin::Spawn) return fmt::format("TriggerOnMonster_{}_{}", spawnID, row.id);
    return fmt::format("TriggerOnMonster_{}_{}_{}", spawnID, row.id, row.triggerName);
}

// Unregisters first, so that the registry does not keep a reference to a destroyed entity. The
// owner's buffer is left to the caller, which is still reading from it.
void Release(World& world, const TriggerEntityRef& trigger) {
    TriggerSharedData::Instance().Unregister(trigger);
    world.Destroy(trigger.entity);
}

}  // namespace

Entity InstantiateTrigger(World& world, Entity owner, int32_t triggerID, const Blackboard& seed, TriggerOrigin origin) {
    TriggerSharedData& registry = TriggerSharedData::Instance();
    const ExcelTriggerList* row = ExcelTriggerList::Find(triggerID);
    const Entity* prototype = registry.triggersByID.Find(triggerID);
    if (!row || !prototype || !world.Exists(*prototype)) return kNullEntity;
    // An owner back in its pool has been released already, and its next life starts with an empty list: a trigger given
    // now would stay registered for good and act for whichever character the pool hands out next.
    if (!world.IsEnabled(owner)) return kNullEntity;

    const Entity trigger = world.Instantiate(*prototype);
    world.Add(trigger, TriggerOwner{owner});
    world.SetName(trigger, InstanceName(world.ValueOr<CharacterInfo>(owner).spawnID, *row, origin));

    Blackboard& blackboard = *world.Add<Blackboard>(trigger);
    // The seed goes in first, so the declarations are applied to a blackboard that already holds
    // its variables.
    blackboard.CopyFrom(seed);
    const auto* declared = world.FindBuffer<TriggerBlackboard>(trigger);
    if (declared && origin != TriggerOrigin::Skill) blackboard.InitByTriggerBlackboards(declared->Items());

    // The timing is stored along with the entity, so Release can unregister from the reference
    // alone.
    const TriggerEntityRef reference{static_cast<TriggerTimingType>(row->triggerTiming), trigger};
    world.Append(owner, reference);
    registry.Register(reference);
    return trigger;
}

void RemoveTrigger(World& world, const RemoveTriggerRequest& request) {
    auto* triggers = world.FindBuffer<TriggerEntityRef>(request.owner);
    // Walks backwards because new instances are appended at the end. Testing before the decrement
    // keeps the unsigned index from wrapping: a size of 3 visits 2, 1 and 0, and a missing buffer
    // visits nothing.
    for (size_t i = triggers ? triggers->size() : 0; i-- > 0;) {
        if (world.Get<TriggerID>((*triggers)[i].entity).id != request.triggerID) continue;
        Release(world, (*triggers)[i]);
        return triggers->RemoveAt(i);
    }
}

void ReleaseTriggers(World& world, Entity owner) {
    auto* triggers = world.FindBuffer<TriggerEntityRef>(owner);
    if (!triggers) return;
    for (const TriggerEntityRef& trigger : *triggers) Release(world, trigger);
    triggers->clear();
}

}  // namespace rr
