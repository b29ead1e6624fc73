/*
 * Turns JSON into a dormant tree of scene objects that can be cloned. FromJson first expands the
 * template with the sources it refers to, then Build fills the tree recursively, and
 * ResolveHandles walks the finished tree. The nested Within calls follow the same descent, so an
 * error can name the place where it arose.
 */
#include "engine/scene/object_template.h"

#include <fmt/core.h>

#include "engine/io/asset_types.h"

namespace rr {
namespace {

// A widget gives two numbers and leaves z alone.
Vec3 ReadPlanar(const Json& json, JsonReader& reader, float z) {
    // For a position [3, 4] becomes (3, 4, 0), and for a scale (3, 4, 1). Any other form is read
    // as a full Vec3.
    return json.IsArray() && json.AsArray().size() == 2 ? Vec3(reader.Read<Vec2>(json), z) : reader.Read<Vec3>(json);
}

void ReadProperty(std::string_view key, const Json& value, JsonReader& reader, SceneObject& object) {
    if (key == "name") object.SetName(value.AsString());
    if (key == "active") object.SetActive(value.AsBool());
    if (key == "position") object.SetAnchoredPosition(ReadPlanar(value, reader, 0));
    if (key == "scale") object.SetLocalScale(ReadPlanar(value, reader, 1));
    if (key == "rotation") {
        // A lone number is a turn about z; anything else is read as a quaternion.
        object.SetLocalRotation(value.IsNumber() ? Euler({0, 0, value.AsNumber()}) : reader.Read<Quat>(value));
    }
}

void ReadPart(const std::string& typeName, const Json& json, JsonReader& reader, SceneObject& object) {
    const PartType& type = FindPartType(typeName);
    Part& part = object.GetOrAdd(type);
    part.Type().Read(json, reader, part);
}

void ResolveHandles(const SceneObject& object) {
    for (const auto& part : object.Parts()) {
        JsonReader::Within(part->Type().Name(), [&] { part->Type().ResolveHandles(*part); });
    }
    for (const auto& child : object.Children()) {
        JsonReader::Within('/' + child->Name(), [&] { ResolveHandles(*child); });
    }
}

}  // namespace

RR_REGISTER_ASSET(ObjectTemplate);

std::shared_ptr<ObjectTemplate> ObjectTemplate::Decode(std::string_view text, const AssetResolver& assets) {
    return FromJson(Json::Parse(text), assets);
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(const Json& json, const AssetResolver& assets) {
    const auto findSource = [&assets](const std::string& path) -> std::shared_ptr<const TemplateSource> {
        const std::shared_ptr<Asset> asset = assets ? assets(path) : nullptr;
        // A null answer is passed on rather than thrown, unlike an asset of the wrong type.
        if (!asset) return nullptr;
        const auto other = std::dynamic_pointer_cast<ObjectTemplate>(asset);
        if (!other) throw DataError(fmt::format("\"{}\" is not an ObjectTemplate", path));
        // The pointer shares ownership of the whole template while pointing at its source, so the
        // source cannot go while it is in use.
        return {other, &other->source_};
    };

    auto result = std::make_shared<ObjectTemplate>();
    result->source_ = ExpandTemplate(json, findSource);
    // Returning here leaves the root as the unnamed, empty object that the constructor made.
    if (!result->source_.complete) return result;

    JsonReader reader{.assets = assets};
    Build(result->source_.root, reader, *result->root_);
    // This has to wait until the whole tree is built, because a handle may name an object that is
    // written later than the part holding it.
    ResolveHandles(*result->root_);
    return result;
}

// Properties come first, whatever the written order, because a part may add to them.
void ObjectTemplate::Build(const Json& json, JsonReader& reader, SceneObject& object) {
    for (const auto& member : json.AsObject()) {
        if (KindOfKey(member.first) != TemplateKey::Property) continue;
        reader.Within(member.first, [&] { ReadProperty(member.first, member.second, reader, object); });
    }
    for (const auto& member : json.AsObject()) {
        const std::string& key = member.first;
        reader.Within(key, [&] {
            if (KindOfKey(key) == TemplateKey::Part) ReadPart(key, member.second, reader, object);
            // The first character only marks the key as a child, so the name starts at the second.
            if (KindOfKey(key) == TemplateKey::Child)
                Build(member.second, reader, object.AddDormantChild(key.substr(1)));
        });
    }
}

}  // namespace rr
