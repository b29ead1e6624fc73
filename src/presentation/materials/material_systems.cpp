#include "presentation/materials/material_systems.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/jobs/jobs.h"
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

// Each property is compared on one worker, the properties side by side, and their changes are queued in the order of
// the properties, as one thread would queue them.
void ObjectMaterialChangedSystem::OnUpdate(Frame& frame) {
    Buffer<MaterialDirty>& dirty = *frame.world.Singleton<Buffer<MaterialDirty>>();
    if (WorkerCount() == 1) {
        for (auto& [info, records, found] : properties_) {
            records.BeginUpdate();
            info.findChanges(frame.world, info, records, dirty);
        }
        return;
    }
    frame.world.AwaitJobs(ComponentAccess::Of<const ObjectRenderGraphics>());
    for (const Watch& watch : properties_) frame.world.AwaitJobs(watch.info.component);
    ParallelBatches(properties_.size(), 1, [&](size_t property, size_t) {
        auto& [info, records, found] = properties_[property];
        found.clear();
        records.BeginUpdate();
        info.findChanges(frame.world, info, records, found);
    });
    for (const Watch& watch : properties_) {
        dirty.Items().insert(dirty.Items().end(), watch.found.Items().begin(), watch.found.Items().end());
    }
}

void ObjectMaterialPropertiesSystem::OnCreate(World& world) { world.AddBuffer<MaterialDirty>(Self()); }

// The changes of one entity are made in their order on one worker, and the entities of other stretches of indices
// side by side. The changes are sorted into stretches by counting.
void ObjectMaterialPropertiesSystem::OnUpdate(Frame& frame) {
    constexpr uint32_t kIndicesPerStretch = 256;
    auto& dirty = frame.world.Get<Buffer<MaterialDirty>>(Self());
    const std::vector<MaterialDirty>& changes = dirty.Items();
    if (WorkerCount() == 1) {
        for (const MaterialDirty& change : changes) {
            Apply(change, MaterialBlocks(frame.world, change.entity, change.rendererType));
        }
        return dirty.clear();
    }
    const auto stretchOf = [&](uint32_t position) {
        return static_cast<uint32_t>(changes[position].entity.index) / kIndicesPerStretch;
    };

    stretchStarts_.clear();
    for (uint32_t position = 0; position < changes.size(); ++position) {
        const uint32_t stretch = stretchOf(position);
        if (stretch >= stretchStarts_.size()) stretchStarts_.resize(stretch + 1);
        ++stretchStarts_[stretch];
    }
    uint32_t start = 0;
    for (uint32_t& count : stretchStarts_) start += std::exchange(count, start);
    byEntity_.resize(changes.size());
    for (uint32_t position = 0; position < changes.size(); ++position) {
        byEntity_[stretchStarts_[stretchOf(position)]++] = position;
    }

    // Each start now holds the end of its stretch.
    ParallelBatches(stretchStarts_.size(), 1, [&](size_t stretch, size_t) {
        const uint32_t begin = stretch == 0 ? 0 : stretchStarts_[stretch - 1];
        for (uint32_t i = begin; i < stretchStarts_[stretch]; ++i) {
            const MaterialDirty& change = changes[byEntity_[i]];
            Apply(change, MaterialBlocks(frame.world, change.entity, change.rendererType));
        }
    });
    dirty.clear();
}

}  // namespace rr
