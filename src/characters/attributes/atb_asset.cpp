/*
 * Builds a CharacterAtbTree from the authored nodes, whose place in the list serves as their
 * AtbType.
 */
#include "characters/attributes/atb_asset.h"

#include <algorithm>

#include "engine/io/asset_types.h"

namespace rr {

RR_REGISTER_ASSET(AtbAsset);

std::optional<AtbType> AtbAsset::IndexOf(std::string_view name) const {
    const auto node = std::ranges::find(atbNodes, name, &AtbNodeAsset::name);
    if (node == atbNodes.end()) return std::nullopt;
    return static_cast<AtbType>(node - atbNodes.begin());
}

CharacterAtbTree AtbAsset::ToAtbTree() const {
    CharacterAtbTree tree;
    for (const AtbNodeAsset& node : atbNodes) tree.AddNode(node.defaultValue, node.isPercentage);
    // Links wait until all nodes exist, because a node may feed one that comes later in the list,
    // and Link throws for an index the tree lacks.
    for (size_t child = 0; child < atbNodes.size(); ++child) {
        for (const std::string& name : atbNodes[child].affectedNodeNames) {
            if (const auto parent = IndexOf(name)) tree.Link(static_cast<AtbType>(child), *parent);
        }
    }
    return tree;
}

}  // namespace rr
