/*
 * Turns listed cells and a route into a closed loop and bakes it as track points, starting at the
 * head cell. Loop builds the cells and throws on a bad route; Bake then checks them and writes the
 * track's measures and points. Separately, a chassis template's renderers are gathered into a
 * buffer.
 */
#include "level/authoring/train_authoring.h"

#include <algorithm>
#include <sstream>

#include <fmt/core.h>

#include "assets/authoring/baker.h"
#include "engine/render/renderers.h"
#include "level/train/train.h"

namespace rr {
namespace {

constexpr int32_t kMinCells = 3;

void ReportGap(const std::vector<HexCell>& loop, Baker& baker) {
    // Starting from the last cell also tests the join that closes the loop; `loop` must not be
    // empty. Only the first gap is reported, and Bake carries on after it.
    HexCell before = loop.back();
    for (const HexCell cell : loop) {
        if (!IsAdjacent(before, cell)) {
            return baker.Error(
                fmt::format("the loop has a gap between [{}, {}] and [{}, {}]", before.x, before.y, cell.x, cell.y));
        }
        before = cell;
    }
}

}  // namespace

std::vector<HexCell> TrainTrackAuthoring::Loop() const {
    std::vector<HexCell> loop = hexCells;
    std::istringstream headings(route);
    for (std::string heading; headings >> heading;) {
        if (loop.empty()) throw DataError("a route needs a cell in hexCells to start from");
        const std::optional<HexCell> next = loop.back().Toward(heading);
        if (!next) throw DataError(fmt::format("\"{}\" is none of N, NE, SE, S, SW and NW", heading));
        loop.push_back(*next);
    }
    // Without the size test, a lone listed cell, being both front and back, would be dropped, and
    // an empty loop would be asked for its back.
    if (loop.size() > hexCells.size() && loop.back() == loop.front()) loop.pop_back();
    return loop;
}

void TrainTrackAuthoring::Bake(Baker& baker) const {
    std::vector<HexCell> loop = Loop();
    const auto count = static_cast<int32_t>(loop.size());
    if (count < kMinCells) return;
    // Written this way round, the test refuses NaN too.
    if (!(hexLength > 0)) return baker.Error("hexLength must be above 0");
    ReportGap(loop, baker);

    const auto cells = static_cast<float>(count);
    baker.Add(TrainTrackDirection{trackDirection});
    baker.Add(TrainTrackNodeRadius{hexLength});
    baker.Add(TrainTrackNodeTDiff{1 / cells});
    baker.Add(TrainTrackLength{kSqrt3 * hexLength * cells});

    // Wraps any index, even a negative one: with 6 cells, -1 becomes 5 and 7 becomes 1.
    std::ranges::rotate(loop, loop.begin() + (headCellIndex % count + count) % count);
    Buffer<TrainTrackNode>& points = baker.AddBuffer<TrainTrackNode>();
    // One point more than there are cells: the last repeats the first with the value 1, so 6 cells
    // give 7 points, 1/6 apart.
    for (int32_t i = 0; i <= count; ++i) {
        points.push_back({loop[i % count].Centre(hexLength), static_cast<float>(i) / cells});
    }
}

// On the root of a chassis template: lists what draws it, for the draw order and for the tint of a drag.
struct TrainNodeAuthoring {
    void Bake(Baker& baker) const {
        Buffer<TrainNodeRenderer>& renderers = baker.AddBuffer<TrainNodeRenderer>();
        for (const AuthoredNode* node : baker.Node().Hierarchy()) {
            if (node->active && FindRenderer(baker.Entities(), node->entity)) renderers.push_back({node->entity});
        }
    }
};

RR_REGISTER_AUTHORING(TrainTrackAuthoring, TrainNodeAuthoring);

}  // namespace rr
