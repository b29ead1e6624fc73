// Brings baked templates and scenes into a running world. Each is two assets: its path with ".bytes" is the serialised
// world, and with ".asset" the list of the assets that its components refer to.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/ecs/world.h"
#include "engine/math/vector.h"

namespace rr {

inline constexpr std::string_view kWorldExtension = ".bytes";
inline constexpr std::string_view kReferencesExtension = ".asset";

// The last part of a project path, without its extension.
std::string_view FileNameOf(std::string_view path);

struct ReferencedObjects : Asset {
    std::vector<AssetRef<Asset>> objects;
    RR_FIELDS(objects)
};

// Where a node was authored. It exists only in baked worlds: loading turns it into transforms and parent links.
struct TransformAuthoring {
    Vec3 localPosition{0};
    Quat localRotation;
    Vec3 localScale{1};
    Mat4 localToWorld;
    Entity authoringParent;
    RR_FIELDS(localPosition, localRotation, localScale, localToWorld, authoringParent)

    bool HasUniformScale() const;
};

// `objRefs` may be null. Bad bytes throw DataError and leave the world as it was.
struct SerializeTool {
    // The first parentless entity with AssetComponents, or else the first parentless one. Null, with an error logged,
    // when there is none.
    static Entity Deserialize(std::string_view bytes, const ReferencedObjects* objRefs, World& world);
    // A new root that is the parent of the scene's own roots and links all its entities.
    static Entity DeserializeScene(std::string_view bytes, const ReferencedObjects* objRefs, World& world);
};

}  // namespace rr
