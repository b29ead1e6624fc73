#pragma once

#include <vector>

#include "app/messages/system_groups.h"
#include "assets/entities/world_load_queue.h"
#include "assets/scenes/scene_components.h"

namespace rr {

// Loads and unloads the level's scene on EventLoadScene and EventUnloadScene, and tells the level when it has arrived.
class SceneLoaderSystem : public ListenerSystem {
public:
    using Group = SceneLoaderSystemGroup;

    SceneLoaderSystem();
    void OnUpdate(Frame& frame) override;

    void LoadScene(World& world, const FixedText128& scenePath);

private:
    void FinishLoads(World& world);
    void AbandonLoads(World& world);

    std::vector<Entity> requestEntities_;
};

// Answers each SubSceneLoadRequest with a fresh copy of the scene.
class SubSceneLoadSystem : public System {
public:
    void OnUpdate(Frame& frame) override;

private:
    WorldLoadQueue loading_;
};

// Keeps the SceneSettings singleton. Each level creates and destroys it.
class SceneSettingsSystem : public System {
public:
    using Group = SceneLoaderSystemGroup;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;
};

// Puts a built-in scene into the world for good, and returns its root. Null, with an error logged, when it cannot.
Entity LoadHostScene(World& world, std::string_view builtinName);

}  // namespace rr
