/*
 * Turns a world's entities and components into bytes and back. Writing goes entity by entity, and
 * the functions registered under a component's type name handle its payload. Reading must take the
 * same fields in the same order. It fills a temporary world, points entity references at the new
 * handles and checks the hierarchy, and only then moves the result into the caller's world.
 */
#include "engine/ecs/serialization.h"

#include <map>
#include <set>

#include "engine/ecs/transform.h"

namespace rr {

RR_REGISTER_COMPONENTS(EntityName, Buffer<LinkedEntity>, LocalTransform, NonUniformScale, LocalToWorld, Parent,
                       Buffer<Child>);

namespace {

constexpr std::string_view kMagic = "RRWORLD";
constexpr uint32_t kVersion = 1;
constexpr int kMaxHierarchyDepth = 256;

const ComponentType& TypeNamed(std::string_view name) {
    const ComponentType* type = ComponentTypes::Find(name);
    if (!type) throw DataError(fmt::format("the component {} is not registered", name));
    return *type;
}

// Components go in the order of their names, which unlike their ids is the same in every program.
void WriteEntity(BinaryWriter& writer, const World& world, Entity entity) {
    std::map<std::string_view, std::pair<const void*, bool>> components;
    world.ForEachComponent(entity, [&](const ComponentTraits& traits, const void* component, bool on) {
        // Only pointers to the components are kept, so the world must not change until the loop
        // below has written them.
        components[traits.name()] = {component, on};
    });

    writer.Write(entity);
    writer.Write(world.IsEnabled(entity));
    writer.Write(world.IsTemplate(entity));
    writer.Write(static_cast<uint32_t>(components.size()));
    for (const auto& [name, component] : components) {
        writer.Write(name);
        writer.Write(component.second);
        TypeNamed(name).write(writer, component.first);
    }
}

// Returns the handle that the entity had when it was written.
Entity ReadEntity(BinaryReader& reader, World& world, Entity entity) {
    const auto written = reader.Read<Entity>();
    world.SetEnabled(entity, reader.Read<bool>());
    if (reader.Read<bool>()) world.MarkTemplate(entity);
    for (size_t n = reader.ReadCount(); n > 0; --n) {
        const ComponentType& type = TypeNamed(reader.Read<std::string_view>());
        // The switch is read as an argument, so before type.read takes the payload, which is the
        // order in which WriteEntity wrote them.
        type.read(reader, world, entity, reader.Read<bool>());
    }
    return written;
}

// Everything that walks a hierarchy counts on its being a forest.
void RefuseBrokenHierarchy(const World& world) {
    std::set<Entity> listed;
    for (const Entity entity : world.AllEntities()) {
        int depth = 0;
        for (Entity above = entity; above; above = world.ValueOr<Parent>(above).value) {
            // The entity itself counts as 1, so a chain of 256 passes and one of 257 is refused. A
            // circle never comes to a null parent, so it ends here too.
            if (++depth > kMaxHierarchyDepth) throw DataError("the hierarchy is circular or too deep");
        }
        for (const Child child : world.ValueOr<Buffer<Child>>(entity)) {
            if (!child.value) continue;
            // A child must name this entity as its parent, and the insert fails for one that is
            // listed twice, whether in this list or another.
            if (world.ValueOr<Parent>(child.value).value != entity || !listed.insert(child.value).second) {
                throw DataError("a child list disagrees with its children");
            }
        }
    }
}

}  // namespace

SerializedWorld SerializeWorld(const World& world) {
    BinaryWriter writer;
    writer.Write(kVersion);
    writer.Write(static_cast<uint32_t>(world.EntityCount()));
    for (const Entity entity : world.AllEntities()) WriteEntity(writer, world, entity);
    return {std::string(kMagic) + writer.Bytes(), writer.AssetPaths()};
}

std::vector<Entity> DeserializeWorld(std::string_view bytes, std::span<const std::shared_ptr<Asset>> assets,
                                     World& world) {
    if (!bytes.starts_with(kMagic)) throw DataError("this is not an entity world");
    BinaryReader reader(bytes.substr(kMagic.size()), assets);
    if (const auto version = reader.Read<uint32_t>(); version != kVersion) {
        throw DataError(fmt::format("the world has version {}, not {}", version, kVersion));
    }

    World temporary;
    std::map<Entity, Entity> byWrittenHandle;
    for (size_t n = reader.ReadCount(); n > 0; --n) {
        const Entity entity = temporary.Create();
        byWrittenHandle[ReadEntity(reader, temporary, entity)] = entity;
    }
    if (!reader.AtEnd()) throw DataError("there are bytes after the last entity");

    // A null reference must stay null, even if the bytes hold an entity written under the null
    // handle.
    byWrittenHandle.erase(kNullEntity);
    const EntityRemap toTemporary = [&](Entity written) {
        const auto found = byWrittenHandle.find(written);
        return found == byWrittenHandle.end() ? kNullEntity : found->second;
    };
    // This waits until every entity is read, since a component may refer to one that comes later
    // in the bytes. A handle with no entity in the bytes becomes null. The hierarchy check
    // compares handles, so it has to follow.
    for (const Entity entity : temporary.AllEntities()) temporary.RemapComponents(entity, toTemporary);
    RefuseBrokenHierarchy(temporary);
    return world.MoveFrom(temporary);
}

}  // namespace rr
