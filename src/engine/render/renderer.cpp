/*
 * Builds a frame in one Batcher and hands it to the GlDevice. Entities, scene parts and debug
 * lines go in first through a WorldPainter, if the scene has a main camera; the overlay follows
 * with or without one. Each addition carries an order of height and index. The batcher keeps the
 * frame's contents after drawing, and the statistics and the screenshot's size are read from it.
 */
#include "engine/render/renderer.h"

#include "engine/core/processor_time.h"
#include "engine/ecs/query.h"
#include "engine/ecs/transform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/overlay_painter.h"
#include "engine/render/gl/world_painter.h"
#include "engine/render/particle_update_system.h"
#include "engine/render/renderer_parts.h"
#include "engine/scene/scene.h"

namespace rr {
namespace {

// Above every finite height, so debug lines and the overlay sort after the world.
constexpr float kOverTheWorld = std::numeric_limits<float>::infinity();
// The highest index, which puts a scene part after the entities at its own height.
constexpr uint32_t kOverEntities = UINT32_MAX;

struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color;
};

template <class R>
void PaintEntities(World& world, WorldPainter& painter) {
    world.Each<const R, const LocalToWorld>().Run([&](Entity entity, const R& renderer, const LocalToWorld& pose) {
        // What is left of its last use must not show before the update that clears it.
        if constexpr (std::is_same_v<R, ParticleSystem>) {
            // This has to be the same number that ParticleUpdateSystem passes to BeginUse, so both
            // get it from CurrentUse.
            if (!renderer.IsInUse(CurrentUse(world, entity))) return;
        }
        painter.Add(renderer, pose.value, entity.index);
    });
}

template <class P, class R>
void PaintParts(const Scene& scene, WorldPainter& painter) {
    // R is named outright so that the part is added as the renderer it derives from.
    scene.ForEachRunning<P>([&](const P& part) { painter.Add<R>(part, part.Object().WorldMatrix(), kOverEntities); });
}

void PaintWorld(World& world, const Scene& scene, WorldPainter& painter) {
    PaintEntities<SpriteRenderer>(world, painter);
    PaintEntities<MeshRenderer>(world, painter);
    PaintEntities<LineRenderer>(world, painter);
    PaintEntities<ParticleSystem>(world, painter);
    PaintParts<SpritePart, SpriteRenderer>(scene, painter);
    PaintParts<MeshPart, MeshRenderer>(scene, painter);
}

}  // namespace

struct Renderer::State {
    GlDevice device;
    Batcher batcher;
    std::vector<DebugLine> debugLines;
    bool showsWorld = false;
    double submitSeconds = 0;
};

Renderer::Renderer() : state_(std::make_unique<State>()) {}

Renderer::~Renderer() = default;

void Renderer::Draw(World& world, Scene& scene, const DrawList& overlay, int width, int height) {
    Batcher& batcher = state_->batcher;
    // A framebuffer of 0 by 0 becomes a viewport of 1 by 1. The scene gets it before its camera is
    // looked up.
    scene.SetViewport(glm::max(Vec2{width, height}, Vec2{1}));
    batcher.Begin(scene.Viewport());

    const Camera* camera = Camera::Main(scene);
    if (camera) {
        WorldPainter painter(batcher, *camera);
        PaintWorld(world, scene, painter);
        batcher.SetOrder(kOverTheWorld, 0);
        for (const DebugLine& line : state_->debugLines) painter.AddHairline(line.from, line.to, line.color);
    }
    // Cleared even when there was no camera, so lines asked for before such a frame are dropped,
    // not saved up.
    state_->debugLines.clear();
    // Has to be read before the overlay adds its vertices. A debug line alone is enough to make it
    // true.
    state_->showsWorld = !batcher.Vertices().empty();

    batcher.SetOrder(kOverTheWorld, 0);
    PaintOverlay(overlay, batcher);
    batcher.Finish();
    // Timing starts after Finish, so the batcher's own work is not counted.
    const double submitting = ThreadProcessorSeconds();
    state_->device.Draw(batcher, camera ? camera->backgroundColor : Color{0});
    state_->submitSeconds = ThreadProcessorSeconds() - submitting;
}

Bitmap Renderer::Screenshot() const {
    const Vec2 size = state_->batcher.Viewport();
    return state_->device.ReadPixels(size.x, size.y);
}

void Renderer::DrawDebugLine(Vec3 from, Vec3 to, Color color) { state_->debugLines.push_back({from, to, color}); }

bool Renderer::IsSoftware() const { return state_->device.IsSoftware(); }

RenderStats Renderer::Stats() const {
    // Both counts include the overlay. Three indices make a triangle.
    return {.drawCalls = static_cast<int>(state_->batcher.Batches().size()),
            .triangles = static_cast<int>(state_->batcher.Indices().size() / 3),
            .showsWorld = state_->showsWorld,
            .submitSeconds = state_->submitSeconds};
}

int Renderer::LiveGlObjects() const { return state_->device.LiveObjects(); }

}  // namespace rr
