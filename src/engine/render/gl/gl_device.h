#pragma once

#include <memory>

#include "engine/render/gl/batcher.h"

namespace rr {

// The only code that calls GL. Owns every GL object, the uploaded textures included, and deletes them all when it goes.
class GlDevice {
public:
    // Throws std::runtime_error when a shader does not compile.
    GlDevice();
    ~GlDevice();

    // Clears the framebuffer and draws a finished batcher.
    void Draw(const Batcher& batcher, Color background);
    Bitmap ReadPixels(int width, int height) const;
    bool IsSoftware() const;
    int LiveObjects() const;

private:
    const Texture& TextureOf(const Batch& batch) const;
    void AdmitNewTextures(std::span<const Batch> batches);
    void Bind(const Texture& texture);

    struct Objects;
    std::unique_ptr<Objects> objects_;
};

}  // namespace rr
