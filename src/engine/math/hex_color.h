#pragma once

#include <optional>
#include <string_view>

#include "engine/math/vector.h"

namespace rr {

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace rr
