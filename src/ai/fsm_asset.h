// State machines as content has them. content/settings/FSM/README.md describes how they are written.
#pragma once

#include <string>
#include <vector>

#include "ai/fsm.h"
#include "ai/states/timeline_actions.h"
#include "engine/core/asset.h"

namespace rr {

struct FSMAssetCatalog : Asset {
    static constexpr std::string_view catalogPath = "Settings/FSM/allFSMCatalog.asset";
    // Of the catalog or one of its entries.
    static std::string ProjectPath(std::string_view path) { return "Assets/Bundles/" + std::string(path); }

    std::vector<std::string> catalog;
    RR_FIELDS(catalog)
};

struct FSMStateAsset {
    int32_t id = 0;  // as written, so that it stays when states are added or moved
    std::string name;
    FSMState state;
    std::vector<StateEventComponent> events;  // the conditions of all its transitions, in the order they are tested
    std::vector<FSMStateAction> actions;      // in the order written
};

struct FSMAsset : Asset {
    int32_t id = 0;
    std::vector<FSMStateAsset> states;  // in the order written
    std::vector<FSMBlackboardElement> blackboardElements;

    const FSMStateAsset* FindState(int32_t stateID) const;

    void ReadJson(const Json& json, JsonReader& reader);
};

}  // namespace rr
