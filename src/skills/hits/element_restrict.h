// Multipliers between elements. The game fills in none: the damage step uses the resistance attributes.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/int_map.h"

namespace rr {

// None, fire, water, electric, rock, grass, ice, dragon, dark and light.
inline constexpr int32_t kElementCount = 10;

// One attacking element's multiplier against each defending one.
struct ElementRestrictInfo {
    std::array<float, kElementCount> multipliers{};

    float operator[](int32_t element) const {
        return element >= 0 && element < kElementCount ? multipliers[element] : 1;
    }
};

struct ElementDamage {
    int64_t damage = 0;
    float elementMutiply = 1;  // one plus every multiplier that applied
};

// On the skill system's entity.
struct ElementRestrict {
    IntMap<int32_t, ElementRestrictInfo> restrictInfos;  // by attacking element

    // Both sets have one bit for each element.
    ElementDamage CalcElement(int64_t damage, int32_t skillElement, int32_t chaElement) const;
};

}  // namespace rr
