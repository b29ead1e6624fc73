// A drawing rendered to pixels, and not yet placed in an atlas.
#pragma once

#include <string>

#include "content/bake/svg_document.h"
#include "engine/core/fields.h"
#include "engine/render/sprite.h"

namespace rr {

constexpr float kArtUnitsPerWorldUnit = 100;

// The fields beside `png` mean what Sprite's do.
struct Picture {
    std::string png;  // the kept pixels
    Vec2 size{0};
    Vec2 trim{0};
    Vec2 pivot{0.5f};
    float pixelsPerUnit = kArtUnitsPerWorldUnit;
    SpriteBorder border;
    RR_FIELDS(png, size, trim, pivot, pixelsPerUnit, border)
};

// Renders `density` pixels for each unit of the drawing's width and height, and cuts away what is transparent unless
// the drawing is a nine-slice. `margin` is that of SvgDocument::Posed. Throws DataError.
Picture RenderPicture(const SvgDocument& drawing, const Pose& pose, float density, float margin = 0);

}  // namespace rr
