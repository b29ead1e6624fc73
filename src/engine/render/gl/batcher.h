#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/scalar.h"
#include "engine/render/material.h"

namespace rr {

template <class Points, class Position = std::identity>
Rect BoundsOf(const Points& points, Position position = {}) {
    Rect bounds{Vec2{kFloatMax}, Vec2{-kFloatMax}};
    for (const auto& point : points) {
        const Vec2 p = std::invoke(position, point);
        bounds = bounds.Union({p, p});
    }
    return bounds;
}

// Whether a texture coordinate asks for the texture to repeat.
inline bool LeavesTexture(Vec2 uv) {
    constexpr float kRounding = 0.001f;
    return !Rect{Vec2{-kRounding}, Vec2{1 + kRounding}}.Contains(uv);
}

// What shapes must have in common to share a draw call.
struct Brush {
    const Texture* texture = nullptr;  // none is white
    Shader shader = Shader::Character;
    bool opaque = false;
    bool repeat = false;
    Vec4 param{0};

    bool operator==(const Brush&) const = default;
};

// How one shape is painted. All but the brush travels with its vertices.
struct Paint {
    Brush brush;
    Color color{1};
    Vec4 flash{1};  // as "_LerpColor"
    bool additive = false;
    bool grey = false;
};

struct ShapeCorner {
    Vec2 position;  // window pixels, y up
    Vec2 uv;
    Color color{1};
};

// As content/shaders/flat.vert reads it.
struct BatchVertex {
    Vec2 position;
    Vec2 uv;
    Pixel color;
    Pixel flash;
};

// What a draw call pays for on every pixel, and so does without unless one of its shapes needs it.
struct PaintCosts {
    bool flashOrGrey = false;
    bool mipmaps = false;
};

// One draw call.
struct Batch {
    Brush brush;
    PaintCosts costs;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Turns a frame's flat shapes into few draw calls. It drops what is off screen, sorts the rest, and then lets each
// shape join an earlier call with the same brush unless something drawn in between lies under it. The picture is the
// one that drawing every shape in order would give.
//
// Shapes are expanded into one vertex stream, not instanced, so sprites, particles, text and meshes all share calls.
class Batcher {
public:
    void Begin(Vec2 viewport);

    // Shapes added from now on are sorted by this height, then by `tieBreak`, then in the order they were added.
    void SetOrder(float height, uint32_t tieBreak);

    bool IsOnScreen(const Rect& area) const { return area.Overlaps({Vec2{0}, viewport_}); }
    void AddQuad(const Paint& paint, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs);
    // Three corners a triangle.
    void AddTriangles(const Paint& paint, std::span<const ShapeCorner> corners);

    void Finish();

    Vec2 Viewport() const { return viewport_; }
    std::span<const BatchVertex> Vertices() const { return vertices_; }
    std::span<const uint32_t> Indices() const { return indices_; }
    std::span<const Batch> Batches() const { return batches_; }

private:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 45;

    struct Shape {
        Brush brush;
        Rect bounds;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;  // 4 is a quad
        PaintCosts costs;
        uint32_t batch = 0;
    };

    struct Rank {
        float height = 0;
        uint32_t tieBreak = 0;
        uint32_t shape = 0;

        auto operator<=>(const Rank&) const = default;
    };

    void AddShape(const Paint& paint, const Rect& bounds, size_t vertexCount, bool shrunk);
    void JoinBatch(Shape& shape);
    void WriteIndices();

    Vec2 viewport_;
    Rank rank_;
    std::vector<Shape> shapes_;
    std::vector<Rank> ranks_;
    std::vector<BatchVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    std::array<std::array<uint32_t, kColumns>, kRows> lastBatchOver_{};  // for each cell of the screen
};

}  // namespace rr
