#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rr::StringUtility {

// The same on every machine and in every run: hash * 31 + unit over the text's UTF-16 units.
int32_t HashCode(std::string_view text);
// Folds only 'A' to 'Z'.
int32_t GetSampleHashCodeIgnoreCase(std::string_view text);

// Lowers an identifier's leading capitals, keeping the one that starts the next word: "URLValue" gives "urlValue".
std::string ToPascal(std::string_view text);

}  // namespace rr::StringUtility
