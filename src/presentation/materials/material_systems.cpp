#include "presentation/materials/material_systems.h"

#include <algorithm>
#include <span>

#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"

namespace rr {
namespace {

std::span<PropertyBlock> FirstSlots(RendererBase* renderer, size_t count) {
    if (!renderer) return {};
    return std::span<PropertyBlock>(renderer->slotProperties).first(std::min(count, renderer->slotProperties.size()));
}

// One block for each material of the entity's renderer; none when it has no renderer of that type.
std::span<PropertyBlock> MaterialBlocks(World& world, Entity entity, RendererType type) {
    switch (type) {
        case RendererType::SpriteRenderer: return FirstSlots(world.Find<SpriteRenderer>(entity), 1);
        case RendererType::ParticleSystemRenderer: return FirstSlots(world.Find<ParticleSystem>(entity), 1);
        case RendererType::MeshRenderer:
        case RendererType::SkinnedMeshRenderer: {
            auto* renderer = world.Find<MeshRenderer>(entity);
            return FirstSlots(renderer, renderer ? std::max<size_t>(renderer->materials.size(), 1) : 0);
        }
    }
    return {};
}

void Apply(const MaterialDirty& change, std::span<PropertyBlock> blocks) {
    if (change.materialIndex < 0) {
        for (PropertyBlock& block : blocks) block.Set(change.property, change.data);
    } else if (change.materialIndex < std::ssize(blocks)) {
        blocks[change.materialIndex].Set(change.property, change.data);
    }
}

}  // namespace

void ObjectMaterialChangedSystem::OnCreate(World&) {
    RequireForUpdate<Buffer<MaterialDirty>>();
    for (const auto& [name, info] : MaterialProperties::All()) properties_.push_back({info, {}});
}

void ObjectMaterialChangedSystem::OnUpdate(Frame& frame) {
    Buffer<MaterialDirty>& dirty = *frame.world.Singleton<Buffer<MaterialDirty>>();
    for (auto& [info, records] : properties_) {
        records.BeginUpdate();
        info.findChanges(frame.world, info, records, dirty);
    }
}

void ObjectMaterialPropertiesSystem::OnCreate(World& world) { world.AddBuffer<MaterialDirty>(Self()); }

void ObjectMaterialPropertiesSystem::OnUpdate(Frame& frame) {
    auto& dirty = frame.world.Get<Buffer<MaterialDirty>>(Self());
    for (const MaterialDirty& change : dirty.Items()) {
        Apply(change, MaterialBlocks(frame.world, change.entity, change.rendererType));
    }
    dirty.clear();
}

}  // namespace rr
