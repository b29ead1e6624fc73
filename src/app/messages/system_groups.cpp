/*
 * Registers the simulation's groups with a world's schedule, with each group created after those
 * its After list names: TriggerSystemGroup precedes CharacterSystemGroup, which precedes
 * SkillSystemGroup.
 */
#include "app/messages/system_groups.h"

namespace rr {

void CreateSystemGroups(World& world) {
    Schedule& systems = world.Systems();
    systems.Create<EntityPoolSystemGroup>();
    systems.Create<SceneLoaderSystemGroup>();
    systems.Create<TriggerSystemGroup>();
    systems.Create<FSMSystemGroup>();
    systems.Create<TrainSystemSystemGroup>();
    systems.Create<CharacterSystemGroup>();
    systems.Create<ORCASystemGroup>();
    systems.Create<SkillSystemGroup>();
    systems.Create<ScenePropSystemGroup>();
    systems.Create<SceneAreaSystemGroup>();
    systems.Create<FloatingUpWordGroup>();
    systems.Create<LevelSystemGroup>();
}

}  // namespace rr
