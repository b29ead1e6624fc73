/*
 * Bakes template JSON into a scratch world, serializes that world and deserializes the bytes into
 * the caller's world, so a test gets an entity that has been through the whole round trip. The
 * second function finds a single node's entity by name below such a root.
 */
#include "support/authored_entities.h"

#include "assets/authoring/baking.h"
#include "assets/entities/serialize_tool.h"

namespace rr {

Entity LoadAuthored(World& world, std::string_view json, const AssetResolver& assets) {
    const auto noFiles = [](const std::string& file) -> std::shared_ptr<const TemplateSource> {
        throw DataError("a test cannot refer to " + file);
    };
    World baked;
    const Json root = ExpandEntityTemplate(Json::Parse(json), noFiles).root;
    const std::vector<BakeError> errors = BakeEntities(root, {"Authored", WorldKind::Template, assets}, baked);
    if (!errors.empty()) throw DataError(errors.front().place + ": " + errors.front().message);

    const SerializedWorld serialized = SerializeWorld(baked);
    ReferencedObjects references;
    // Exactly one object goes in for each path, in the order of assetPaths. A blank Asset holds
    // the place when there is no resolver or it returns null.
    for (const std::string& path : serialized.assetPaths) {
        const std::shared_ptr<Asset> asset = assets ? assets(path) : nullptr;
        references.objects.emplace_back(asset ? asset : std::make_shared<Asset>());
    }
    return SerializeTool::Deserialize(serialized.bytes, &references, world);
}

Entity LinkedNamed(const World& world, Entity root, std::string_view name) {
    // When several linked entities share the name, the first in the buffer wins.
    for (const LinkedEntity linked : world.Get<Buffer<LinkedEntity>>(root)) {
        if (world.Name(linked.value) == name) return linked.value;
    }
    return kNullEntity;
}

}  // namespace rr
