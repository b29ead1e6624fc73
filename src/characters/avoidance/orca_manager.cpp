/*
 * Turns the configured lists of layers into one bit row per layer and publishes the table on an
 * entity of its own. OnEnter only starts the load, so the entity appears when the callback runs,
 * and OnExit destroys it.
 */
#include "characters/avoidance/orca_manager.h"

#include "assets/asset_adapter.h"
#include "characters/avoidance/orca_agent.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/io/asset_types.h"

namespace rr {

// What a layer is for. The game does not read it.
struct ORCAFlagItem {
    std::string flagEnum;
    std::string flagName;
    bool enabled = false;
    RR_FIELDS(flagEnum, flagName, enabled)
};

struct ORCACollideInfo {
    ORCAAgentFlag flag = ORCAAgentFlag::Layer1;
    std::vector<ORCAAgentFlag> collidingFlags;  // the layers it respects
    RR_FIELDS(flag, collidingFlags)
};

struct ORCAFlagConfig : Asset {
    std::vector<ORCAFlagItem> flags;
    std::vector<ORCACollideInfo> collideInfos;
    RR_FIELDS(flags, collideInfos)
};
RR_REGISTER_ASSET(ORCAFlagConfig);

namespace {

constexpr std::string_view kORCAConfigPath = "Assets/Bundles/Settings/ORCA/ORCAFlagConfig.asset";

Entity Publish(World& world, const ORCAFlagConfig& config) {
    ORCAFlagLut lut;
    for (const ORCACollideInfo& info : config.collideInfos) {
        // Add only sets bits, so several infos for one layer merge. Layer1 respecting Layer2 and
        // Layer3 gives row 0 the bits 1 and 2, the value 6.
        for (const ORCAAgentFlag respected : info.collidingFlags) lut.Add(info.flag, respected);
    }
    return world.Create(lut, EntityName{"ORCALutEntity"});
}

}  // namespace

void ORCAManager::OnEnter() {
    entered_ = std::make_shared<bool>(true);
    AssetAdapter::LoadAsync<ORCAFlagConfig>(kORCAConfigPath, [this, entered = std::weak_ptr(entered_)](auto config) {
        // `this` may be gone by now, so the token is tested before any member is used.
        if (entered.expired()) return;
        if (!config) return LogError("ORCA flag config not found: {}", kORCAConfigPath);
        if (World* world = World::Default()) orcaLutEntity_ = Publish(*world, *config);
    });
}

void ORCAManager::OnExit() {
    entered_.reset();
    if (World* world = World::Default()) world->Destroy(orcaLutEntity_);
}

}  // namespace rr
