// Reads a whole text as one number, the same under every locale. White space around it and one leading sign are
// allowed; anything else left over, or a value the type cannot hold, gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rr {

// Decimal digits only: "3.0" and "1,000" are not integers.
std::optional<int32_t> ReadInt(std::string_view text);
std::optional<int64_t> ReadLong(std::string_view text);

// Also takes group commas before the decimal point, and an exponent: "-1,250.5e2". Never infinite or NaN.
std::optional<float> ReadFloat(std::string_view text);

}  // namespace rr
