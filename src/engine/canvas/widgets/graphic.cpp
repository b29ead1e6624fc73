/*
 * Builds the quad a graphic draws, multiplying its colour by the inherited tint and carrying each
 * corner into the window, so turned and scaled widgets need no special case.
 */
#include "engine/canvas/widgets/graphic.h"

namespace rr {

RR_REGISTER_PART(Graphic);

DrawQuad Graphic::MakeQuad(const Placement& placement, const Texture* texture, const Rect& area, const Rect& uv) const {
    DrawQuad quad = DrawQuad::Of(texture, area, uv, color * placement.tint);
    for (Vec2& corner : quad.corners) corner = placement.ToWindow(corner);
    quad.grey = grey || (material && material->shader == Shader::Grey);
    quad.additive = material && material->blend == Blend::Additive;
    return quad;
}

}  // namespace rr
