#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/math/vector.h"

namespace rr {

constexpr int kMaxMaterialSlots = 5;

// Triangles, drawn from both sides in the order given. The renderer reads these lists afresh every frame, so to
// animate a mesh just write to them.
struct Mesh : Asset {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;                         // one for each position, or none
    std::vector<Color> colors;                     // one for each position, or none for white
    std::vector<std::vector<uint32_t>> submeshes;  // for each material slot, three position numbers a triangle

    RR_FIELDS(name, positions, uvs, colors, submeshes)
};

}  // namespace rr
