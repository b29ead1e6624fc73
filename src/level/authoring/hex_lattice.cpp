/*
 * Places cells in the world by column and row; Toward and IsAdjacent both rest on odd columns
 * lying half a row higher, as Centre computes it.
 */
#include "level/authoring/hex_lattice.h"

#include "engine/io/json_fields.h"

namespace rr {

Vec3 HexCell::Centre(float hexLength) const {
    const float rowHeight = hexLength * kSqrt3;
    return {1.5f * hexLength * static_cast<float>(x), 0,
            rowHeight * static_cast<float>(Row()) + (InOddColumn() ? rowHeight / 2 : 0)};
}

std::optional<HexCell> HexCell::Toward(std::string_view heading) const {
    // From [0, 0], "NE" gives column 1, row 0, which is [1, -1]; from there, in an odd column,
    // "NE" gives column 2, row 1, which is [2, -1].
    const int32_t upperRow = InOddColumn() ? Row() + 1 : Row();  // of the two neighbours on either side
    if (heading == "N") return At(x, Row() + 1);
    if (heading == "S") return At(x, Row() - 1);
    if (heading == "NE") return At(x + 1, upperRow);
    if (heading == "SE") return At(x + 1, upperRow - 1);
    if (heading == "NW") return At(x - 1, upperRow);
    if (heading == "SW") return At(x - 1, upperRow - 1);
    return std::nullopt;
}

void HexCell::ReadJson(const Json& json, JsonReader& reader) {
    const auto position = reader.Read<std::vector<int32_t>>(json);
    if (position.size() != 2) throw DataError("a cell is two whole numbers");
    *this = {position[0], position[1]};
}

bool IsAdjacent(HexCell cell1, HexCell cell2) {
    // At this size neighbours' centres lie kSqrt3 apart and the next nearest 3, so the extra tenth
    // only absorbs rounding.
    return glm::distance(cell1.Centre(1), cell2.Centre(1)) <= 1.1f * kSqrt3;
}

}  // namespace rr
