#pragma once

#include <unordered_map>

#include "assets/entities/asset_load.h"
#include "assets/entities/world_load_queue.h"
#include "engine/ecs/system.h"

namespace rr {

// Answers each AssetLoadRequest. A template is deserialised once, and stays in the world for as long as the system.
class AssetLoadSystem : public System {
public:
    void OnUpdate(Frame& frame) override;

private:
    // Throws when it cannot be deserialised.
    Entity TemplateOf(World& world, const ResData& record);

    WorldLoadQueue loading_;
    std::unordered_map<FixedText128, Entity> assetCached_;
};

}  // namespace rr
