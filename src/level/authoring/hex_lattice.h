// The lattice of flat-topped hexagons that tracks are laid on. Cell (0, 0) is at the world's origin, x counts columns
// to the right, and x + y counts rows up the screen; odd columns lie half a row higher.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/vector.h"

namespace rr {

class Json;
class JsonReader;

inline constexpr float kSqrt3 = 1.7320508f;

// In JSON: [x, y].
struct HexCell {
    int32_t x = 0;
    int32_t y = 0;

    static constexpr HexCell At(int32_t column, int32_t row) { return {column, row - column}; }
    constexpr int32_t Row() const { return x + y; }
    constexpr bool InOddColumn() const { return (x & 1) != 0; }

    // `hexLength` is the distance from a centre to its corners.
    Vec3 Centre(float hexLength) const;
    // The next cell to the "N", "NE", "SE", "S", "SW" or "NW"; nothing for any other word.
    std::optional<HexCell> Toward(std::string_view heading) const;

    void ReadJson(const Json& json, JsonReader& reader);
    bool operator==(const HexCell&) const = default;
};

// Also true of a cell and itself.
bool IsAdjacent(HexCell cell1, HexCell cell2);

}  // namespace rr
