#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gl/batcher.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"

namespace rr {

// Turns renderers into the batcher's flat shapes, as an orthographic camera sees them.
class WorldPainter {
public:
    WorldPainter(Batcher& batcher, const Camera& camera)
        : batcher_(batcher), camera_(camera), worldToScreen_(camera.WorldToScreenMatrix()) {}

    // Of two renderers at one height, the one with the greater `tieBreak` covers the other.
    template <std::derived_from<RendererBase> R>
    void Add(const R& renderer, const Mat4& localToWorld, uint32_t tieBreak) {
        if (renderer.enabled && SortAt(AnchorOf(renderer, localToWorld), tieBreak)) AddShapes(renderer, localToWorld);
    }

    // One pixel wide, at the order that the batcher has been given.
    void AddHairline(Vec3 from, Vec3 to, Color color);

private:
    static Vec3 AnchorOf(const RendererBase&, const Mat4& localToWorld) { return Vec3(localToWorld[3]); }
    static Vec3 AnchorOf(const MeshRenderer& renderer, const Mat4& localToWorld);
    bool SortAt(Vec3 anchor, uint32_t tieBreak);

    void AddShapes(const SpriteRenderer& renderer, const Mat4& localToWorld);
    void AddShapes(const MeshRenderer& renderer, const Mat4& localToWorld);
    void AddShapes(const LineRenderer& renderer, const Mat4& localToWorld);
    void AddShapes(const ParticleSystem& system, const Mat4& localToWorld);
    void AddSubmesh(const MeshRenderer& renderer, size_t slot, const Mat4& localToScreen);

    Batcher& batcher_;
    const Camera& camera_;
    Mat4 worldToScreen_;
    std::vector<ShapeCorner> corners_;
};

}  // namespace rr
