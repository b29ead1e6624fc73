// The game's named tunable values, parsed once from Misc/global_constant.csv. They do not change while the game runs,
// so jobs may read them too.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/fixed_list.h"
#include "engine/core/fixed_text.h"
#include "engine/math/vector.h"

namespace rr {

// A getter answers nothing for a name that is not defined with the getter's own type, and while the constants are not
// loaded. Names are case-sensitive, and only their first 29 bytes count.
class GlobalConstant {
public:
    static std::optional<bool> GetBool(std::string_view name);
    static std::optional<int> GetInt(std::string_view name);
    static std::optional<float> GetFloat(std::string_view name);
    static std::optional<Vec2> GetFloat2(std::string_view name);
    static std::optional<Vec3> GetFloat3(std::string_view name);
    static std::optional<FixedText64> GetString(std::string_view name);
    static std::optional<FixedList64<int>> GetIntArray(std::string_view name);
    static std::optional<FixedList64<float>> GetFloatArray(std::string_view name);

    // For GlobalConstantManager, which owns the values. Init replaces them with what the table holds now.
    static void Init();
    static void Dispose();
};

}  // namespace rr
