#pragma once

#include "app/messages/event_listener.h"

// The groups of the simulation. They last as long as the world; a level creates and destroys only their members.
namespace rr {

class EntityPoolSystemGroup : public SystemGroup {};

template <class... Earlier>
class ListenerGroupAfter : public EventListenerSystemGroup {
public:
    using After = Systems<EntityPoolSystemGroup, Earlier...>;
};

class SceneLoaderSystemGroup : public ListenerGroupAfter<> {};
class TriggerSystemGroup : public ListenerGroupAfter<> {};
class FSMSystemGroup : public ListenerGroupAfter<> {};
class TrainSystemSystemGroup : public ListenerGroupAfter<> {};
class CharacterSystemGroup : public ListenerGroupAfter<TriggerSystemGroup> {};
class ORCASystemGroup : public ListenerGroupAfter<CharacterSystemGroup> {};
class SkillSystemGroup : public ListenerGroupAfter<CharacterSystemGroup> {};
class ScenePropSystemGroup : public ListenerGroupAfter<SkillSystemGroup> {};
class SceneAreaSystemGroup : public ListenerGroupAfter<> {};

class FloatingUpWordGroup : public SystemGroup {
public:
    using After = Systems<SkillSystemGroup>;
};

class LevelSystemGroup : public SystemGroup {};

// Creates them all in the order above, which is also the order in which they update.
void CreateSystemGroups(World& world);

}  // namespace rr
