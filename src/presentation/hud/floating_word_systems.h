#pragma once

#include <unordered_map>

#include "app/messages/system_groups.h"
#include "presentation/hud/floating_words.h"

namespace rr {

class EntityPool;

// Makes a number of each spawner whose template has come, keeps the numbers over their characters, and swells and
// shrinks them.
class FloatingUpWordSystem : public System {
public:
    using Group = FloatingUpWordGroup;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;
};

// Gives a new number its mesh and its colour, and returns an ended one to the pool. Numbers of one text share a mesh.
class FloatingUpWordSpawnSystem : public System {
public:
    using Group = FloatingUpWordGroup;
    using After = Systems<FloatingUpWordSystem>;

    static constexpr double LRUBufferDuration = 15;  // real seconds for which a mesh outlasts its last number

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

private:
    struct TextMeshInfo {
        std::shared_ptr<Mesh> mesh;
        int users = 0;
        double time = 0;  // when it was last released
    };

    void UpdateTextMesh();
    void OnFloatingWordCreated(World& world, Entity number);
    void OnFloatingWordDestroyed(World& world, Entity number, EntityPool& pool, CommandBuffer& commands);

    std::unordered_map<FixedText32, TextMeshInfo> textMeshInfos_;
};

}  // namespace rr
