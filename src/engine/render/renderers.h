#pragma once

#include <array>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/ecs/entity.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/property_block.h"
#include "engine/render/sprite.h"

// The components that make an entity visible. Each is placed by the entity's LocalToWorld and hidden while the entity
// is disabled or a template. World y is draw order: the higher covers the lower, and of two at one height the entity
// with the higher index covers the other. For scene objects see renderer_parts.h.
namespace rr {

class World;

// Nothing below this height is drawn.
constexpr float kLowestDrawnY = -50;

// What every renderer has. A property's value comes from the slot's block, else the renderer's, else the material.
struct RendererBase {
    bool enabled = true;
    PropertyBlock properties;
    std::array<PropertyBlock, kMaxMaterialSlots> slotProperties;
};

// A picture lying flat: its right is local +x and its top local +z. One material slot.
struct SpriteRenderer : RendererBase {
    AssetRef<Sprite> sprite;
    // Shown in place of `sprite`. "_AnimTimeAndLen" picks the frame (see FrameAt), and mirrors it while the length is
    // positive.
    AssetRef<Flipbook> flipbook;
    AssetRef<Material> material;  // optional; its own picture is not used
    Color color{1};
    bool flipX = false;
    Vec2 size{0};        // in units; zero is the picture's own
    bool tiled = false;  // fills `size` with copies of the picture instead of stretching it
    RR_FIELDS(enabled, sprite, flipbook, material, color, flipX, size, tiled)
};

// Submesh i is painted with material i, or with the last one when there are fewer. Sorted by the middle of its height.
struct MeshRenderer : RendererBase {
    AssetRef<Mesh> mesh;
    std::vector<AssetRef<Material>> materials;
    RR_FIELDS(enabled, mesh, materials)
};

// A ribbon through points, facing the camera, with the material's picture running along it from left to right.
// Sorted by the height of its entity, whatever the points' heights. One material slot.
struct LineRenderer : RendererBase {
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    Color startColor{1};
    Color endColor{1};
    AssetRef<Material> material;
    RR_FIELDS(enabled, positions, useWorldSpace, startWidth, endWidth, startColor, endColor, material)
};

// Whichever renderer the entity has, a particle system included; null when it has none.
RendererBase* FindRenderer(World& world, Entity entity);

}  // namespace rr
