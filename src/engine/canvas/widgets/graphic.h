// A widget that draws something in a colour.
#pragma once

#include "engine/canvas/widget.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace rr {

class Graphic : public Widget {
public:
    Color color{1};
    bool hitTest = true;  // a text starts with false
    bool grey = false;
    AssetRef<Material> material;  // may turn it grey or additive
    RR_FIELDS(color, hitTest, grey, material)

    bool TakesHits() const override { return hitTest; }

protected:
    // `area` is in the object's own space.
    DrawQuad MakeQuad(const Placement& placement, const Texture* texture, const Rect& area, const Rect& uv) const;
};

}  // namespace rr
