/*
 * Parses bracketed cells in two steps. GetNodeData scans the cell once and builds a flat tree that
 * holds positions, not text; the functions that take a node then cut its text out, so they need
 * the very cell the tree was made from. The array functions skip the tree and read what lies
 * between the end characters. ParseTreasures uses both steps to read a list of pairs.
 */
#include "tables/nested_cell.h"

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "tables/csv.h"

namespace rr {
namespace {

using ExcelStructFactory::NodeData;
using ExcelStructFactory::NodeTree;
using ExcelStructFactory::NodeType;

std::optional<std::string_view> ValueText(std::string_view cell, const NodeData& node, std::string_view wanted) {
    // last is inclusive, hence the + 1: in [{1001,5}] first 2 and last 5 give the four characters
    // of 1001.
    if (node.type == NodeType::Value) return cell.substr(node.first, node.last - node.first + 1);
    LogError("Fail to parse NodeData to {}:\n{}\n({}, {})", wanted, cell, node.first, node.last);
    return std::nullopt;
}

std::optional<std::string_view> WithoutEnds(std::string_view text) {
    // Grows until the first character fits whole, so one of three bytes ends at 3. [1,2] gives 1,2
    // and [] an empty text, but a lone [ gives nothing.
    size_t firstSize = 1;
    while (firstSize < text.size() && TruncateUtf8(text, firstSize).empty()) ++firstSize;
    if (firstSize >= text.size()) return std::nullopt;
    text.remove_prefix(firstSize);
    return TruncateUtf8(text, text.size() - 1);
}

}  // namespace

NodeTree ExcelStructFactory::GetNodeData(std::string_view cell) {
    NodeTree tree;
    std::vector<size_t> nodeStack;
    const auto add = [&](NodeData node) {
        // Before the push, the size is the index that the new node is about to get.
        if (!nodeStack.empty()) tree.nodes[nodeStack.back()].properties.push_back(tree.nodes.size());
        tree.nodes.push_back(std::move(node));
        return tree.nodes.size() - 1;
    };

    NodeData pending;  // none while `first` is 0: a value cannot precede the first bracket
    for (int i = 0; i < std::ssize(cell); ++i) {
        const char c = cell[i];
        const bool closes = c == ']' || c == '}';
        if (c == ' ') {
            LogError("[ExcelStructFactory.GetObject] Space is not expected!");
        } else if (c == '[' || c == '{') {
            nodeStack.push_back(add({.type = c == '[' ? NodeType::List : NodeType::Object, .first = i}));
        } else if (closes || c == ',') {
            // A bare comma outside the brackets passes, so in [1],[2] the second list becomes the
            // root; a value or a closing bracket there discards the whole tree.
            if (nodeStack.empty() && (closes || pending.first != 0)) {
                LogError("[ExcelStructFactory.GetObject] Current stack is empty: {}", cell);
                return {};
            }
            // An empty element makes no node: {,5} has one child, the 5.
            if (pending.first != 0) add(std::exchange(pending, {}));
            if (closes && nodeStack.size() == 1) {
                tree.root = nodeStack.back();
                tree.nodes[*tree.root].last = i;
            }
            if (closes) nodeStack.pop_back();
        } else if (c != '"') {
            if (pending.first == 0) pending.first = i;
            pending.last = i;
        }
    }
    return tree;
}

int ExcelStructFactory::parse_int(std::string_view cell, const NodeData& node) {
    // The rr:: is needed, as the functions of the inner namespace hide the plain ones of the same
    // name.
    return rr::parse_int(ValueText(cell, node, "int").value_or(""));
}

float ExcelStructFactory::parse_float(std::string_view cell, const NodeData& node) {
    return rr::parse_float(ValueText(cell, node, "float").value_or(""));
}

std::optional<FixedText128> ExcelStructFactory::parse_string(std::string_view cell, const NodeData& node) {
    const auto value = ValueText(cell, node, "string");
    if (!value) return FixedText128();
    const auto text = WithoutEnds(*value);
    return text ? std::optional(FixedText128(*text)) : std::nullopt;
}

std::optional<std::vector<int>> ExcelStructFactory::parse_int_array(std::string_view cell) {
    const auto list = WithoutEnds(cell);
    return list ? std::optional(rr::parse_int_array(*list)) : std::nullopt;
}

std::optional<std::vector<float>> ExcelStructFactory::parse_float_array(std::string_view cell) {
    const auto list = WithoutEnds(cell);
    return list ? std::optional(rr::parse_float_array(*list)) : std::nullopt;
}

std::vector<Treasure> ParseTreasures(std::string_view cell) {
    const NodeTree tree = ExcelStructFactory::GetNodeData(cell);
    if (!tree.root) return {};

    std::vector<Treasure> treasures;
    // For [{1001,5},{1002,1}] the root is node 0 with children 1 and 4, whose own children are 2,
    // 3 and 5, 6.
    for (const size_t element : tree.nodes[*tree.root].properties) {
        const std::vector<size_t>& members = tree.nodes[element].properties;
        // A bare value has no members and is skipped here; members past the second are ignored.
        if (members.size() < 2) {
            LogError("[ExcelStructFactory] A treasure is not a pair of an item and a count: {}", cell);
            continue;
        }
        const auto member = [&](size_t i) { return ExcelStructFactory::parse_int(cell, tree.nodes[members[i]]); };
        treasures.push_back({member(0), member(1)});
    }
    return treasures;
}

}  // namespace rr
