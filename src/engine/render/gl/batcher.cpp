/*
 * Gathers a frame's shapes as premultiplied vertices and turns them into indexed batches. Begin
 * empties the shape lists, SetOrder sets the rank that later shapes carry, and the two Add methods
 * cull each shape and append it. Finish sorts the ranks, lets JoinBatch choose a batch for each
 * shape in that order, and has WriteIndices lay the batches' indices end to end. Batches and
 * indices match the vertices only after Finish.
 */
#include "engine/render/gl/batcher.h"

#include <algorithm>
#include <utility>

#include "engine/math/geometry.h"
#include "engine/math/integer.h"

namespace rr {
namespace {

// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr std::array<uint32_t, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
constexpr uint32_t kQuadVertices = 4;

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128. NaN fails the comparison and becomes
// 0 before the cast.
uint8_t ToByte(float value) { return value > 0 ? static_cast<uint8_t>(std::min(value, 1.0f) * 255 + 0.5f) : 0; }

Pixel ToPixel(Vec3 rgb, float a) { return {ToByte(rgb.x), ToByte(rgb.y), ToByte(rgb.z), ToByte(a)}; }

// A vertex with its colours, still to be placed.
BatchVertex Colored(const Paint& paint, Color color) {
    const float opacity = paint.brush.opaque ? 1 : Clamp01(color.w);
    const float own = Clamp01(paint.flash.w);
    // Flash alpha is the share the shape's own colour keeps. At opacity 0.5 and flash.w 0.75 the
    // own colour is scaled by 0.375 and the flash colour by 0.125. Additive paint stores alpha 0,
    // and the flash's alpha byte carries the grey switch.
    return {.color = ToPixel(Vec3(color) * (opacity * own), paint.additive ? 0 : opacity),
            .flash = ToPixel(Vec3(paint.flash) * (opacity * (1 - own)), paint.grey ? 1 : 0)};
}

// Whether an edge shows its texture at less than half size, which is where the shaders turn to mipmaps.
bool Shrinks(const Texture* texture, Vec2 pixels, Vec2 uvs) {
    // Squared lengths spare the roots: an edge showing 256 texels over 100 pixels shrinks, as 256
    // exceeds 200.
    return texture && texture->mipmaps && LengthSq(uvs * texture->Size()) > LengthSq(pixels * 2.0f);
}

bool IsInvisible(const Paint& paint) { return !(paint.color.w > 0) && !paint.brush.opaque; }

}  // namespace

void Batcher::Begin(Vec2 viewport) {
    viewport_ = viewport;
    rank_ = {};
    shapes_.clear();
    ranks_.clear();
    vertices_.clear();
}

void Batcher::SetOrder(float height, uint32_t tieBreak) { rank_ = {height, tieBreak}; }

void Batcher::AddQuad(const Paint& paint, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs) {
    const Rect bounds = BoundsOf(corners);
    if (IsInvisible(paint) || !IsOnScreen(bounds)) return;
    const auto shrinksTo = [&](int i) {
        return Shrinks(paint.brush.texture, corners[i] - corners[0], uvs[i] - uvs[0]);
    };
    // The two edges that meet at corner 0 stand for both directions of the quad.
    AddShape(paint, bounds, corners.size(), shrinksTo(1) || shrinksTo(3));
    BatchVertex vertex = Colored(paint, paint.color);
    for (size_t i = 0; i < corners.size(); ++i) {
        vertex.position = corners[i];
        vertex.uv = uvs[i];
        vertices_.push_back(vertex);
    }
}

void Batcher::AddTriangles(const Paint& paint, std::span<const ShapeCorner> corners) {
    const Rect bounds = BoundsOf(corners, &ShapeCorner::position);
    if (IsInvisible(paint) || !IsOnScreen(bounds)) return;
    const auto shrinks = [&](const ShapeCorner& from, const ShapeCorner& to) {
        return Shrinks(paint.brush.texture, to.position - from.position, to.uv - from.uv);
    };
    AddShape(paint, bounds, corners.size(), std::ranges::adjacent_find(corners, shrinks) != corners.end());
    for (const ShapeCorner& corner : corners) {
        BatchVertex& vertex = vertices_.emplace_back(Colored(paint, paint.color * corner.color));
        vertex.position = corner.position;
        vertex.uv = corner.uv;
    }
}

void Batcher::AddShape(const Paint& paint, const Rect& bounds, size_t vertexCount, bool shrunk) {
    // The index makes each rank unique, so an unstable sort still keeps equal heights and
    // tie-breaks in the order they were added.
    rank_.shape = shapes_.size();
    ranks_.push_back(rank_);
    shapes_.push_back({.brush = paint.brush,
                       .bounds = bounds,
                       .firstVertex = static_cast<uint32_t>(vertices_.size()),
                       .vertexCount = static_cast<uint32_t>(vertexCount),
                       .costs = {.flashOrGrey = paint.grey || paint.flash.w < 1, .mipmaps = shrunk}});
}

void Batcher::Finish() {
    batches_.clear();
    lastBatchOver_ = {};
    // Only the ranks move. Shapes and vertices stay where they were added, which keeps
    // `Rank::shape` and `firstVertex` valid.
    std::ranges::sort(ranks_);
    for (const Rank& rank : ranks_) JoinBatch(shapes_[rank.shape]);
    WriteIndices();
}

void Batcher::JoinBatch(Shape& shape) {
    // In a 1600 by 900 viewport a cell is 20 pixels square. Clamping puts the parts of a shape
    // that are off screen into the border cells.
    const Vec2 cellsPerPixel = Vec2{kColumns, kRows} / viewport_;
    const auto cellOf = [&](Vec2 pixel) {
        const Vec2 cell = pixel * cellsPerPixel;
        return glm::ivec2{Clamp(ToInt(cell.x), 0, kColumns - 1), Clamp(ToInt(cell.y), 0, kRows - 1)};
    };
    const glm::ivec2 low = cellOf(shape.bounds.min);
    const glm::ivec2 high = cellOf(shape.bounds.max);

    // Batches are drawn in index order, so the shape may not go before the latest batch in any
    // cell it touches. If its cells hold 3 and 5, the search for its brush starts at 5, and a new
    // batch is opened when none from there on matches.
    uint32_t batch = 0;
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) batch = std::max(batch, lastBatchOver_[y][x]);
    }
    while (batch < batches_.size() && batches_[batch].brush != shape.brush) ++batch;
    if (batch == batches_.size()) batches_.push_back({shape.brush});
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) lastBatchOver_[y][x] = batch;
    }

    shape.batch = batch;
    batches_[batch].costs.flashOrGrey |= shape.costs.flashOrGrey;
    batches_[batch].costs.mipmaps |= shape.costs.mipmaps;
    batches_[batch].indexCount += shape.vertexCount == kQuadVertices ? kQuadIndices.size() : shape.vertexCount;
}

void Batcher::WriteIndices() {
    uint32_t total = 0;
    for (Batch& batch : batches_) {
        batch.firstIndex = total;
        // The count gave the batch its room; from zero it now serves as the write position and
        // ends at the same value.
        total += std::exchange(batch.indexCount, 0);
    }
    indices_.resize(total);

    // Going by rank keeps overlapping shapes inside one batch in their drawing order.
    for (const Rank& rank : ranks_) {
        const Shape& shape = shapes_[rank.shape];
        Batch& batch = batches_[shape.batch];
        const auto append = [&](uint32_t corner) {
            indices_[batch.firstIndex + batch.indexCount++] = shape.firstVertex + corner;
        };
        if (shape.vertexCount == kQuadVertices) {
            std::ranges::for_each(kQuadIndices, append);
        } else {
            for (uint32_t corner = 0; corner < shape.vertexCount; ++corner) append(corner);
        }
    }
}

}  // namespace rr
