// Cells that hold a structure: lists in [ ], records in { }, values between commas. The chests of a stage use them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tables/rows/stage_rows.h"

namespace rr {

namespace ExcelStructFactory {

enum class NodeType { Value, List, Object };

struct NodeData {
    NodeType type = NodeType::Value;
    int first = 0;                   // position in the cell: of a value's first character, or of the opening bracket
    int last = -1;                   // of a value's last character, or of the bracket that closes an outermost node
    std::vector<size_t> properties;  // the children, as indices into the tree
};

// Flat, so that no depth of brackets can exhaust the stack.
struct NodeTree {
    std::vector<NodeData> nodes;
    std::optional<size_t> root;  // the outermost node that was closed last
};

// Quotes are skipped, and spaces too, each with an error. Broken brackets give no root.
NodeTree GetNodeData(std::string_view cell);

// A node that is no value is logged, and reads as 0 or empty.
int parse_int(std::string_view cell, const NodeData& node);
float parse_float(std::string_view cell, const NodeData& node);
// The value without its first and last characters; nothing when it has fewer than two.
std::optional<FixedText128> parse_string(std::string_view cell, const NodeData& node);

// The numbers between the cell's first and last characters; nothing when it has fewer than two.
std::optional<std::vector<int>> parse_int_array(std::string_view cell);
std::optional<std::vector<float>> parse_float_array(std::string_view cell);

}  // namespace ExcelStructFactory

// Reads "[{1001,5},{1002,1}]". An element that is no pair is logged and skipped; broken brackets give no pairs.
std::vector<Treasure> ParseTreasures(std::string_view cell);

}  // namespace rr
