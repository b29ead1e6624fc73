/*
 * Brings serialised entities into a live world and replaces their authored transforms with the
 * runtime ones. Both entry points decode into a separate world, move the result over and then link
 * parents and children. Deserialize returns one of the parentless entities as the root, while
 * DeserializeScene creates a root of its own above them.
 */
#include "assets/entities/serialize_tool.h"

#include <algorithm>
#include <limits>

#include "assets/entities/asset_load.h"
#include "engine/core/log.h"
#include "engine/ecs/serialization.h"
#include "engine/ecs/transform.h"
#include "engine/io/asset_types.h"
#include "presentation/animation/skinned/bones.h"

namespace rr {
namespace {

constexpr const char* kInvalidReferences = "Invalid ref object data!";
constexpr int kMaxAuthoredDepth = 256;  // hierarchies are walked recursively

// Along the parent links that the entity and those above it are about to get.
bool IsTooDeep(Entity entity, const World& world) {
    // The step limit also ends the walk on a circle. The entity itself counts as a step, so a
    // chain of 256 entities passes and one of 257 is too deep.
    for (int depth = 0; entity && depth < kMaxAuthoredDepth; ++depth) {
        const Entity authored = world.ValueOr<TransformAuthoring>(entity).authoringParent;
        entity = authored ? authored : world.ValueOr<Parent>(entity).value;
    }
    return entity != kNullEntity;
}

std::vector<Entity> MoveIntoWorld(std::string_view bytes, const ReferencedObjects* objRefs, World& world) {
    std::vector<std::shared_ptr<Asset>> objects;
    if (objRefs) {
        for (const auto& object : objRefs->objects) objects.push_back(object.Shared());
    }
    // Missing objects are only reported. They stay in the list as nulls, so the others keep their
    // positions.
    if (std::ranges::count(objects, nullptr) > 0) {
        LogError(kInvalidReferences);
        LogError(kInvalidReferences);
    }

    // Decoding happens apart from the live world, so when it or the depth test throws, nothing has
    // been added there.
    World loaded;
    const std::vector<Entity> entities = DeserializeWorld(bytes, objects, loaded);
    if (std::ranges::any_of(entities, [&](Entity entity) { return IsTooDeep(entity, loaded); })) {
        throw DataError("the authored hierarchy is circular or too deep");
    }
    return world.MoveFrom(loaded);
}

// Returns the entities that have no parent.
std::vector<Entity> CleanupBakingEntities(const std::vector<Entity>& entities, World& world) {
    std::vector<Entity> rootCandidates;
    for (const Entity entity : entities) {
        const TransformAuthoring* record = world.Find<TransformAuthoring>(entity);
        // Only the authored record is consulted, so an entity without one counts as a candidate
        // too.
        if (!record || !record->authoringParent) rootCandidates.push_back(entity);
        if (!record) continue;

        world.Add(entity, LocalToWorld{record->localToWorld});
        // LocalTransform has room for a single scale, so an entity scaled by (1, 2, 1) gets its
        // LocalToWorld alone.
        if (record->HasUniformScale()) {
            world.Add(entity, LocalTransform{record->localPosition, record->localScale.x, record->localRotation});
        }
        if (const Entity parent = record->authoringParent) {
            const auto skinned = [&](Entity node) { return world.Has<Buffer<BoneMatrix>>(node); };
            // When either side carries bone matrices, the link is entered only in the parent's
            // child list, which is created if need be, and SetParent is not called.
            if (skinned(entity) || skinned(parent)) {
                Buffer<Child>* children = world.FindBuffer<Child>(parent);
                (children ? children : world.Add<Buffer<Child>>(parent))->push_back({entity});
            } else {
                SetParent(world, entity, parent);
            }
        }
        world.Remove<TransformAuthoring>(entity);
    }
    return rootCandidates;
}

}  // namespace

RR_REGISTER_ASSET(ReferencedObjects);
RR_REGISTER_COMPONENTS(TransformAuthoring);

std::string_view FileNameOf(std::string_view path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so nothing is cut.
    // "ui/panel.v2.prefab" gives "panel.v2", and a name without a dot stays whole.
    path.remove_prefix(path.rfind('/') + 1);
    return path.substr(0, path.rfind('.'));
}

bool TransformAuthoring::HasUniformScale() const {
    // The tolerance is absolute, about 1.2e-7, so scales of 1 and 1.001 count as different.
    constexpr float kTolerance = std::numeric_limits<float>::epsilon();
    return std::abs(localScale.x - localScale.y) < kTolerance && std::abs(localScale.y - localScale.z) < kTolerance;
}

Entity SerializeTool::Deserialize(std::string_view bytes, const ReferencedObjects* objRefs, World& world) {
    const std::vector<Entity> entities = MoveIntoWorld(bytes, objRefs, world);
    const std::vector<Entity> candidates = CleanupBakingEntities(entities, world);
    if (candidates.empty()) {
        LogError("[SeializeTool.DeserializeByReader] Fail to load prefab!");
        // The entities are in the live world by now, so they have to be destroyed one by one or
        // they would stay behind.
        for (const Entity entity : entities) world.Destroy(entity);
        return kNullEntity;
    }
    // A candidate marked with AssetComponents wins wherever it stands; without a mark the first
    // one is taken. The other candidates are not attached to it.
    const auto marked = std::ranges::find_if(candidates, [&](Entity e) { return world.Has<AssetComponents>(e); });
    return marked == candidates.end() ? candidates.front() : *marked;
}

Entity SerializeTool::DeserializeScene(std::string_view bytes, const ReferencedObjects* objRefs, World& world) {
    // Logged only: without the list, loading goes on with no referenced objects.
    if (!objRefs) {
        LogError("objRefs is null!");
        LogError(kInvalidReferences);
    }
    const std::vector<Entity> entities = MoveIntoWorld(bytes, objRefs, world);
    const std::vector<Entity> candidates = CleanupBakingEntities(entities, world);

    const Entity root = world.Create();
    AddTransform(world, root);
    // The group begins with the root itself and then lists every entity of the scene, at whatever
    // depth it stands.
    Buffer<LinkedEntity>& group = *world.Add(root, Buffer<LinkedEntity>{{root}});
    for (const Entity entity : entities) group.push_back({entity});
    for (const Entity candidate : candidates) {
        // An entity without a pose is not placed under the root, and belongs to the scene through
        // the group alone.
        if (world.Has<LocalToWorld>(candidate)) SetParent(world, candidate, root);
    }
    return root;
}

}  // namespace rr
