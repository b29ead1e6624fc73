#pragma once

#include "engine/render/renderers.h"
#include "engine/scene/part.h"

// Renderers on scene objects. They have the components' fields, are placed by their object, are drawn while they are
// running, and are sorted among the entities by height; at the same height they cover them.
namespace rr {

class SpritePart : public Part, public SpriteRenderer {
public:
    static constexpr std::string_view kMainField = "sprite";
};

class MeshPart : public Part, public MeshRenderer {};

}  // namespace rr
