// The game never touches a renderer's shader properties. It writes plain components, each bound to one property:
//
//     RR_MATERIAL_PROPERTY(CharacterColor, "_LerpColor", 0);  // in a .cpp
//
// The component has exactly one field: an int32_t, a float, or a Vec4 or Color.
#pragma once

#include <concepts>
#include <cstdint>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/core/type_registry.h"
#include "engine/ecs/query.h"
#include "engine/render/property_block.h"
#include "presentation/materials/object_render_graphics.h"

#define RR_MATERIAL_PROPERTY(Component, propertyName, materialIndex)                                  \
    RR_AT_STARTUP(::rr::MaterialProperties::Add(                                                      \
        ::rr::TypeName<Component>(),                                                                  \
        {::rr::PropertyId(propertyName), materialIndex, ::rr::ComponentAccess::Of<const Component>(), \
         &::rr::FindPropertyChanges<Component>}))

namespace rr {

constexpr int32_t kEveryMaterial = -1;

// Buffer element: a value on its way to a renderer.
struct MaterialDirty {
    Entity entity;
    RendererType rendererType;
    PropertyId property;
    int32_t materialIndex;
    Vec4 data;
};

// The values that one bound component had in the previous update. An entity that was not seen then had zero.
class LastPropertyRecords {
public:
    void BeginUpdate() { ++update_; }

    // Records the value, and says whether it is another than before.
    bool IsPropertyChanged(Entity entity, Vec4 value) {
        const auto index = static_cast<size_t>(entity.index);
        if (index >= records_.size()) records_.resize(index + 1);
        Record& record = records_[index];
        const bool wasSeen = record.version == entity.version && record.update + 1 == update_;
        const bool changed = value != (wasSeen ? record.value : Vec4{0});
        record = {value, entity.version, update_};
        return changed;
    }

private:
    struct Record {
        Vec4 value{0};
        int32_t version = 0;
        uint32_t update = 0;
    };

    std::vector<Record> records_;  // by entity index
    uint32_t update_ = 0;
};

struct MaterialPropertyInfo {
    PropertyId property;
    int32_t materialIndex;
    ComponentAccess component;  // the bound component, read
    void (*findChanges)(World&, const MaterialPropertyInfo&, LastPropertyRecords&, Buffer<MaterialDirty>&);
};

using MaterialProperties = TypeRegistry<MaterialPropertyInfo>;

template <class Component>
Vec4 PropertyValue(const Component& component) {
    const auto& [field] = component;
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::same_as<Field, Vec4>) {
        return field;
    } else {
        static_assert(std::same_as<Field, int32_t> || std::same_as<Field, float>, "Unsupported field type");
        return {static_cast<float>(field), 0, 0, 0};
    }
}

template <class Component>
void FindPropertyChanges(World& world, const MaterialPropertyInfo& info, LastPropertyRecords& last,
                         Buffer<MaterialDirty>& dirty) {
    world.Each<const Component, const ObjectRenderGraphics>().Run(
        [&](Entity entity, const Component& component, const ObjectRenderGraphics& graphics) {
            const Vec4 value = PropertyValue(component);
            if (!last.IsPropertyChanged(entity, value)) return;
            dirty.push_back({entity, graphics.rendererType, info.property, info.materialIndex, value});
        });
}

}  // namespace rr
