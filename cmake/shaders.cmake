# Compiles content/shaders/ into a target, so that it can draw before any content has loaded.
function(ringrail_embed_shaders target)
  file(GLOB shaders CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/shaders/*)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shaders})
  foreach(shader ${shaders})
    cmake_path(GET shader FILENAME name)
    file(READ ${shader} text)
    string(APPEND lookups "    if (file == \"${name}\") return R\"glsl(${text})glsl\";\n")
  endforeach()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/shader_source.cpp @ONLY CONTENT [[
#include "engine/render/gl/shader_source.h"

const char* rr::ShaderSource(std::string_view file) {
@lookups@    return "";
}
]])
  target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/shader_source.cpp)
endfunction()
