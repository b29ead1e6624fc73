/*
 * Resolves a running index to a character entity through two remembered maps, one of players and
 * one of monsters.
 */
#include "skills/runtime/skill_owners.h"

#include "characters/character.h"
#include "engine/ecs/ecs.h"

namespace rr {
namespace {

// A pooled entity comes back under another index.
template <class Kind>
Entity StillAt(const World& world, const IntMap<int32_t, Entity>& known, int32_t index) {
    const Entity* entity = known.Find(index);
    const Kind* character = entity && world.IsEnabled(*entity) ? world.Find<Kind>(*entity) : nullptr;
    // An entity listed under 7 whose component now says 12 gives null for 7, and that miss is what
    // leads GetSkillOwner to refresh.
    return character && character->index == index ? *entity : kNullEntity;
}

template <class Kind>
void List(World& world, IntMap<int32_t, Entity>& known) {
    known.clear();
    world.Each<const Kind>().Run([&](Entity entity, const Kind& character) { known.TryAdd(character.index, entity); });
}

}  // namespace

Entity SkillOwners::GetSkillOwner(World& world, int32_t index, CastSkillEntityType type) {
    // Recall takes everything but Player for Monster, so other types must stop here.
    if (type != CastSkillEntityType::Player && type != CastSkillEntityType::Monster) return kNullEntity;
    if (!isFresh_ && !Recall(world, index, type)) Refresh(world);
    return Recall(world, index, type);
}

Entity SkillOwners::Recall(const World& world, int32_t index, CastSkillEntityType type) const {
    return type == CastSkillEntityType::Player ? StillAt<Player>(world, players_, index)
                                               : StillAt<Monster>(world, monsters_, index);
}

void SkillOwners::Refresh(World& world) {
    List<Player>(world, players_);
    List<Monster>(world, monsters_);
    // Set even if the wanted index did not turn up, so further misses before the next BeginUpdate
    // cost no second walk.
    isFresh_ = true;
}

}  // namespace rr
