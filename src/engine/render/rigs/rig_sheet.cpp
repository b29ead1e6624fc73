/*
 * Collects pieces that share one texture under one material, and lays them out as grids of quads
 * in a mesh. The first piece added creates the material; before that, Dress has none to give and
 * leaves empty slots empty.
 */
#include "engine/render/rigs/rig_sheet.h"

#include "engine/io/data_error.h"

namespace rr {

void RigSheet::Add(const Sprite& piece) {
    if (!material_) {
        material_ = std::make_shared<Material>();
        material_->texture = piece.texture;
    }
    if (material_->texture.Path() != piece.texture.Path()) throw DataError("all pieces must be on one texture");
}

void RigSheet::Dress(MeshRenderer& renderer, const Mesh& mesh) const {
    renderer.mesh = std::make_shared<Mesh>(mesh);
    // Materials beyond the submesh count are dropped; those already set within it are kept.
    renderer.materials.resize(mesh.submeshes.size());
    for (AssetRef<Material>& material : renderer.materials) {
        if (!material) material = material_;
    }
}

// The mesh must already have a submesh, and `cells` must be at least 1.
void AddPiece(Mesh& mesh, const Sprite& piece, int cells) {
    const Rect area = piece.Bounds();
    const Rect uv = piece.Uv();
    const uint32_t side = cells + 1;
    std::vector<uint32_t>& triangles = mesh.submeshes.back();
    for (uint32_t row = 0; row < side; ++row) {
        for (uint32_t column = 0; column < side; ++column) {
            const auto here = static_cast<uint32_t>(mesh.positions.size());
            const Vec2 fraction = Vec2{column, row} / static_cast<float>(cells);
            const Vec2 point = area.PointAt(fraction);
            mesh.positions.emplace_back(point.x, 0, point.y);
            mesh.uvs.push_back(uv.PointAt(fraction));
            if (row == 0 || column == 0) continue;
            const uint32_t below = here - side;
            // Two triangles close the quad whose far corner is `here`. With one cell in an empty
            // mesh, `here` is 3 and `below` is 1, giving 0, 2, 3 and 0, 3, 1.
            triangles.insert(triangles.end(), {below - 1, here - 1, here, below - 1, here, below});
        }
    }
}

}  // namespace rr
