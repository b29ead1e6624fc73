#include <algorithm>

#include <fmt/core.h>

#include "engine/math/integer.h"
#include "level/authoring/still_picture.h"
#include "level/authoring/train_authoring.h"

namespace rr {
namespace {

constexpr float kDrawnHexLength = 0.7f;  // of the pictures at their own size

// Every cell's picture of one layer is drawn before any of the next, so that the joins do not show.
struct SlabLayer {
    Vec3 offset;  // y is the draw order above the node; x and z are for a cell of the drawn size
    Color color;
};
const SlabLayer kSlabLayers[] = {
    {{0.04f, 0.1f, -0.17f}, {0.17f, 0.13f, 0.25f, 0.2f}},  // its shadow
    {{0, 0.2f, -0.1f}, {0.55f, 0.47f, 0.6f, 1}},           // its side
    {{0, 0.3f, 0}, Color{1}},
};
constexpr float kRailHeight = 0.4f;

bool Encloses(const std::vector<HexCell>& loop, HexCell cell) {
    if (std::ranges::count(loop, cell) > 0) return false;

    // Counts how often the loop crosses the cell's column above it, going to or from the next column on the right.
    bool inside = false;
    HexCell before = loop.back();
    for (const HexCell next : loop) {
        const auto [left, right] = std::minmax(before, next, [](HexCell a, HexCell b) { return a.x < b.x; });
        if (left.x == cell.x && right.x > cell.x && left.Row() > cell.Row()) inside = !inside;
        before = next;
    }
    return inside;
}

}  // namespace

// Beside a TrainTrackAuthoring: draws its cells, its rails and the lawn inside them, at the height of their node.
struct TrackArtAuthoring {
    AssetRef<Sprite> cell;
    AssetRef<Sprite> straight;  // both enter at the bottom edge, and the bend turns right
    AssetRef<Sprite> bend;
    AssetRef<Sprite> lawn;  // optional
    RR_FIELDS(cell, straight, bend, lawn)

    void Bake(Baker& baker) const {
        const auto* track = baker.Node().Get<TrainTrackAuthoring>();
        if (!track) return baker.Error("there is no TrainTrackAuthoring on this node");
        const std::vector<HexCell> loop = track->Loop();
        if (loop.empty()) return;

        if (lawn) SowLawn(loop, track->hexLength, baker);
        for (size_t i = 0; i < loop.size(); ++i) {
            const size_t count = loop.size();
            LayCell(loop[(i + count - 1) % count], loop[i], loop[(i + 1) % count], track->hexLength, baker);
        }
    }

private:
    static StillPicture On(HexCell place, const AssetRef<Sprite>& sprite, float hexLength, const Baker& baker) {
        return {sprite, FlattenY(place.Centre(hexLength), baker.Node().WorldPosition().y), hexLength / kDrawnHexLength};
    }

    void SowLawn(const std::vector<HexCell>& loop, float hexLength, Baker& baker) const {
        const auto [left, right] = std::ranges::minmax(loop, {}, &HexCell::x);
        const auto [bottom, top] = std::ranges::minmax(loop, {}, &HexCell::Row);
        for (int32_t column = left.x; column < right.x; ++column) {
            for (int32_t row = bottom.Row(); row <= top.Row(); ++row) {
                const HexCell place = HexCell::At(column, row);
                if (Encloses(loop, place)) On(place, lawn, hexLength, baker).AddTo(baker);
            }
        }
    }

    void LayCell(HexCell from, HexCell place, HexCell to, float hexLength, Baker& baker) const {
        for (const SlabLayer& layer : kSlabLayers) {
            StillPicture slab = On(place, cell, hexLength, baker);
            slab.position += layer.offset * Vec3(slab.scale, 1, slab.scale);
            slab.color = layer.color;
            slab.AddTo(baker);
        }

        const float heading = YawOf(place.Centre(1) - from.Centre(1));
        const int32_t turn = RoundToInt(DeltaAngle(heading, YawOf(to.Centre(1) - place.Centre(1))) / 60);
        if (std::abs(turn) > 1) {
            baker.Error(fmt::format("no rail turns as sharply as the loop does at [{}, {}]", place.x, place.y));
        }
        StillPicture rail = On(place, turn == 0 ? straight : bend, hexLength, baker);
        rail.position.y += kRailHeight;
        rail.yaw = heading;
        rail.mirrored = turn < 0;
        rail.AddTo(baker);
    }
};

RR_REGISTER_AUTHORING(TrackArtAuthoring);

}  // namespace rr
