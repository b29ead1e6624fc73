#pragma once

#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/render/property_block.h"
#include "engine/render/sprite.h"

namespace rr {

class Json;
class JsonReader;

// The sources are in content/shaders/.
enum class Shader {
    Character,  // the picture under "_BaseColor", "_Color", "_Alpha" and "_LerpColor"; what no material means, too
    Grey,       // the same without colour
    RangeRing,  // a dashed band on a mesh whose u is its length in world units and whose v runs across it
    // A ground warning brings its own shape, so its MeshRenderer needs no mesh. "_WarningParam" holds:
    WarningCircle,  // (radius)
    WarningFan,     // (radius, opening in degrees), opening along +z
    WarningRect,    // (width, length, arrowhead to body ratio), running from the origin along +z
};
RR_ENUM(Shader, Character, Grey, RangeRing, WarningCircle, WarningFan, WarningRect)

enum class Blend {
    Alpha,
    Additive,
    Opaque,  // ignores opacity, and is the cheapest way to cover the screen
};
RR_ENUM(Blend, Alpha, Additive, Opaque)

// How a shape is painted. In JSON every member is optional:
//     {"shader": "Character", "blend": "Additive", "sprite": "…/glow.png", "properties": {"_Color": "#ef5140"}}
struct Material : Asset {
    Shader shader = Shader::Character;
    Blend blend = Blend::Alpha;
    // What a mesh or a line shows: a whole texture, or a sprite whose kept pixels the coordinates 0..1 span.
    // With neither, plain colour.
    AssetRef<Texture> texture;
    AssetRef<Sprite> sprite;
    PropertyBlock properties;  // what holds where the renderer sets nothing

    void ReadJson(const Json& json, JsonReader& reader);
};

}  // namespace rr
