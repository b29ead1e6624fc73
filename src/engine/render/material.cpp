/*
 * Reads a material's JSON into AuthoredMaterial, whose defaults stand for absent members, and
 * copies the result into the asset. Property names turn into PropertyIds here, so lookups while
 * drawing go by id.
 */
#include "engine/render/material.h"

#include <map>

#include "engine/io/asset_types.h"

namespace rr {
namespace {

struct AuthoredMaterial {
    Shader shader = Shader::Character;
    Blend blend = Blend::Alpha;
    AssetRef<Texture> texture;
    AssetRef<Sprite> sprite;
    std::map<std::string, Vec4> properties;
    RR_FIELDS(shader, blend, texture, sprite, properties)
};

}  // namespace

RR_REGISTER_ASSET(Material);

void Material::ReadJson(const Json& json, JsonReader& reader) {
    const auto authored = reader.Read<AuthoredMaterial>(json);
    shader = authored.shader;
    blend = authored.blend;
    texture = authored.texture;
    sprite = authored.sprite;
    for (const auto& [name, value] : authored.properties) properties.Set(PropertyId(name), value);
}

}  // namespace rr
