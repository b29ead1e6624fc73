// Cells that hold a structure: lists in [ ], records in { }, values between commas. The chests of a stage use them.
#pragma once

#include <string_view>
#include <vector>

#include "tables/rows/stage_rows.h"

namespace rr {

// Reads "[{1001,5},{1002,1}]". An element that is no pair is logged and skipped; broken brackets give no pairs.
std::vector<Treasure> ParseTreasures(std::string_view cell);

}  // namespace rr
