#pragma once

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace rr {

class Scene;
class World;

struct RenderStats {
    int drawCalls = 0;  // of the last frame
    int triangles = 0;
    bool showsWorld = false;   // anything beneath the overlay
    double submitSeconds = 0;  // of the calling thread's processor time, in handing the batches to the driver
};

// Draws frames into the current framebuffer. An OpenGL ES 3.0 context must be current for as long as it lives.
class Renderer {
public:
    // Throws std::runtime_error when the context cannot run the shaders.
    Renderer();
    ~Renderer();

    // Draws the world and the scene as the scene's main camera sees them (black without one), then `overlay`.
    // The size is the framebuffer's, in pixels, and becomes the scene's viewport.
    void Draw(World& world, Scene& scene, const DrawList& overlay, int width, int height);

    // The frame last drawn. Take it before the buffers are swapped; EncodePng makes a file of it.
    Bitmap Screenshot() const;

    // A hairline between two world points, over the world, in the next frame only.
    void DrawDebugLine(Vec3 from, Vec3 to, Color color);

    // The processor does the drawing, for want of a graphics card.
    bool IsSoftware() const;
    RenderStats Stats() const;
    // A texture's GL object is deleted in the first frame after the texture itself has gone.
    int LiveGlObjects() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rr
