#pragma once

#include <string>
#include <vector>

#include "level/authoring/hex_lattice.h"
#include "level/train/track.h"

namespace rr {

class Baker;

// A scene's loop of cells, each next to the one before and the last next to the first. Its node's place is not read.
struct TrainTrackAuthoring {
    float hexLength = 0;            // from a cell's centre to its corners
    std::vector<HexCell> hexCells;  // in the order in which the train passes them
    std::string route;              // leads on from the last of those, a cell for each heading: "N N NE SE"
    int32_t headCellIndex = 0;      // where the train starts
    TrainDirection trackDirection = TrainDirection::Anticlockwise;
    RR_FIELDS(hexLength, hexCells, route, headCellIndex, trackDirection)

    // The listed cells and those of the route, which may end on the first again. Throws DataError for a bad route.
    std::vector<HexCell> Loop() const;

    void Bake(Baker& baker) const;
};

}  // namespace rr
