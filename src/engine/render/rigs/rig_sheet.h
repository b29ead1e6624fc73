// What skeletons and skins have in common: both draw pieces of one texture through a mesh of the entity's own.
#pragma once

#include <memory>

#include "engine/render/renderers.h"

namespace rr {

// The material that draws a rig's pieces.
class RigSheet {
public:
    // Throws DataError for a piece on another texture than those before it.
    void Add(const Sprite& piece);

    // Gives the renderer a copy of `mesh`, and this material in each of the mesh's slots that has none.
    void Dress(MeshRenderer& renderer, const Mesh& mesh) const;

private:
    std::shared_ptr<Material> material_;
};

// Adds `cells` by `cells` quads that show the piece lying round its pivot, to the mesh's last submesh.
void AddPiece(Mesh& mesh, const Sprite& piece, int cells = 1);

}  // namespace rr
