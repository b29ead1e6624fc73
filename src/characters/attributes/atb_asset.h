// The shape of every character's attribute tree, as content/settings/Atb/ authors it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/attributes/character_atb_tree.h"
#include "engine/core/asset.h"

namespace rr {

struct AtbNodeAsset {
    std::string name;
    int64_t defaultValue = 0;                    // thousandths
    std::vector<std::string> affectedNodeNames;  // the nodes it feeds; a name that matches none is passed over
    bool isPercentage = false;
    RR_FIELDS(name, defaultValue, affectedNodeNames, isPercentage)
};

struct AtbAsset : Asset {
    static constexpr std::string_view kPath = "Assets/Bundles/Settings/Atb/AtbAsset.asset";

    std::vector<AtbNodeAsset> atbNodes;  // in AtbType order
    RR_FIELDS(atbNodes)

    // The first node of that name.
    std::optional<AtbType> IndexOf(std::string_view name) const;

    // Throws std::logic_error for a shape that a tree cannot hold.
    CharacterAtbTree ToAtbTree() const;
};

}  // namespace rr
