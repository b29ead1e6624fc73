#pragma once

#include <string_view>

namespace rr {

// The text of a file of content/shaders/, as it was when the program was built.
const char* ShaderSource(std::string_view file);

}  // namespace rr
