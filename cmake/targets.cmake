# A folder is a target: its sources are found, not listed. `main.cpp` belongs to the folder's program.
function(ringrail_sources out folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The headers that nearly every file needs, compiled once for the whole tree.
set(RINGRAIL_COMMON_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstring> <deque> <filesystem> <functional> <map> <memory> <optional>
    <ranges> <set> <span> <string> <unordered_map> <unordered_set> <variant> <vector>
    <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
add_library(common_headers OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
target_precompile_headers(common_headers PRIVATE ${RINGRAIL_COMMON_HEADERS})

# Object libraries, because components, parts and asset types register themselves beside their definitions and an
# archive would drop the files that nothing names.
function(ringrail_library name folder)
  ringrail_sources(sources ${folder})
  add_library(${name} OBJECT ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
  target_precompile_headers(${name} REUSE_FROM common_headers)
endfunction()

function(ringrail_program name)
  add_executable(${name} ${ARGN})
  target_precompile_headers(${name} REUSE_FROM common_headers)
  target_link_libraries(${name} PRIVATE ringrail::game)
endfunction()
