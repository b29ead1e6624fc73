#include "tables/nested_cell.h"

#include "engine/core/log.h"
#include "tables/csv.h"

namespace rr {
namespace {

struct NodeData {
    bool isValue = false;
    int first = 0;                   // position in the cell: of a value's first character, or of the opening bracket
    int last = -1;                   // of a value's last character
    std::vector<size_t> properties;  // the children, as indices into the tree
};

// Flat, so that no depth of brackets can exhaust the stack.
struct NodeTree {
    std::vector<NodeData> nodes;
    std::optional<size_t> root;  // the outermost node that was closed last
};

NodeTree GetNodeData(std::string_view cell) {
    NodeTree tree;
    std::vector<size_t> nodeStack;
    const auto add = [&](NodeData node) {
        if (!nodeStack.empty()) tree.nodes[nodeStack.back()].properties.push_back(tree.nodes.size());
        tree.nodes.push_back(std::move(node));
        return tree.nodes.size() - 1;
    };

    NodeData pending{.isValue = true};  // none while `first` is 0: a value cannot precede the first bracket
    for (int i = 0; i < std::ssize(cell); ++i) {
        const char c = cell[i];
        const bool closes = c == ']' || c == '}';
        if (c == ' ') {
            LogError("[ExcelStructFactory.GetObject] Space is not expected!");
        } else if (c == '[' || c == '{') {
            nodeStack.push_back(add({.first = i}));
        } else if (closes || c == ',') {
            if (nodeStack.empty() && (closes || pending.first != 0)) {
                LogError("[ExcelStructFactory.GetObject] Current stack is empty: {}", cell);
                return {};
            }
            if (pending.first != 0) add(std::exchange(pending, {.isValue = true}));
            if (closes && nodeStack.size() == 1) tree.root = nodeStack.back();
            if (closes) nodeStack.pop_back();
        } else if (c != '"') {
            if (pending.first == 0) pending.first = i;
            pending.last = i;
        }
    }
    return tree;
}

int ParseIntNode(std::string_view cell, const NodeData& node) {
    if (node.isValue) return parse_int(cell.substr(node.first, node.last - node.first + 1));
    LogError("Fail to parse NodeData to int:\n{0}\n({1}, {2})", cell, node.first, node.last);
    return 0;
}

}  // namespace

std::vector<Treasure> ParseTreasures(std::string_view cell) {
    const NodeTree tree = GetNodeData(cell);
    if (!tree.root) return {};

    std::vector<Treasure> treasures;
    for (const size_t element : tree.nodes[*tree.root].properties) {
        const std::vector<size_t>& members = tree.nodes[element].properties;
        if (members.size() < 2) {
            LogError("[ExcelStructFactory] A treasure is not a pair of an item and a count: {}", cell);
            continue;
        }
        treasures.push_back({ParseIntNode(cell, tree.nodes[members[0]]), ParseIntNode(cell, tree.nodes[members[1]])});
    }
    return treasures;
}

}  // namespace rr
