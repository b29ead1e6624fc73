#pragma once

#include "engine/core/type_registry.h"
#include "engine/ecs/world.h"
#include "engine/io/binary.h"
#include "engine/io/json_fields.h"

// Lets templates and scenes carry these components, under their type names. Each needs RR_FIELDS unless it is a tag.
// In a .cpp: RR_REGISTER_COMPONENTS(Bunker, Buffer<ObstacleVertex>);
#define RR_REGISTER_COMPONENTS(...) RR_AT_STARTUP(::rr::RegisterComponents<__VA_ARGS__>())

namespace rr {

struct ComponentType {
    void (*write)(BinaryWriter& writer, const void* component);
    void (*read)(BinaryReader& reader, World& world, Entity entity, bool on);
    void (*readJson)(const Json& json, JsonReader& reader, World& world, Entity entity);  // adds the component
};

using ComponentTypes = TypeRegistry<ComponentType>;

template <class T>
ComponentType MakeComponentType() {
    return {[](BinaryWriter& writer, const void* component) { writer.Write(*static_cast<const T*>(component)); },
            [](BinaryReader& reader, World& world, Entity entity, [[maybe_unused]] bool on) {
                world.Add(entity, reader.Read<T>());
                if constexpr (Enableable<T>) world.SetComponentEnabled<T>(entity, on);
            },
            []([[maybe_unused]] const Json& json, [[maybe_unused]] JsonReader& reader, World& world, Entity entity) {
                T component{};
                if constexpr (!std::is_empty_v<T>) reader.Read(json, component);
                world.Add(entity, std::move(component));
            }};
}

template <class... Components>
void RegisterComponents() {
    (ComponentTypes::Add(TypeName<Components>(), MakeComponentType<Components>()), ...);
}

struct SerializedWorld {
    std::string bytes;
    std::vector<std::string> assetPaths;  // what the components refer to
};

// The same entities always give the same bytes. Throws DataError for a component that is not registered.
SerializedWorld SerializeWorld(const World& world);

// Adds the entities to `world` through a temporary one and returns them in their written order. `assets` answers to
// SerializedWorld::assetPaths. Bad bytes throw DataError and leave `world` as it was.
std::vector<Entity> DeserializeWorld(std::string_view bytes, std::span<const std::shared_ptr<Asset>> assets,
                                     World& world);

}  // namespace rr
