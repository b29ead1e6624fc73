/*
 * Draws a finished Batcher's output through OpenGL ES 3.0 and owns the GL objects this takes. Draw
 * first forgets textures that nobody else holds, then allocates storage for new ones, fills the
 * vertex and index buffers, and issues one call per batch. A texture's rows are sent when a batch
 * first binds it, and again when its stale range is not empty. Each Texture shares its GlTexture
 * with the device, whose destructor releases the GL names. A GL context must be current from
 * construction to destruction.
 */
#include "engine/render/gl/gl_device.h"

#include <algorithm>
#include <bit>
#include <future>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include <GLES3/gl3.h>

#include "engine/render/gl/shader_source.h"

namespace rr {
namespace {

constexpr const char* kShaderPreamble = "#version 300 es\nprecision highp float;\n";
constexpr int kLastMipLevel = 2;    // deeper levels would blend an atlas's neighbours
constexpr int kRowsPerUpload = 32;  // few enough to stay in the cache

// Owns the name of a GL object.
class GlName {
public:
    using Generate = void (*)(GLsizei, GLuint*);
    using Delete = void (*)(GLsizei, const GLuint*);

    GlName(GLuint name, Delete release) : name_(name), release_(release) {}
    static GlName New(Generate generate, Delete release) {
        GLuint name = 0;
        generate(1, &name);
        return {name, release};
    }
    // The source is left with name 0, so its destructor deletes nothing.
    GlName(GlName&& other) : name_(std::exchange(other.name_, 0)), release_(other.release_) {}
    ~GlName() { Reset(); }

    // May be called repeatedly: once the name is 0 there is nothing left to delete.
    void Reset() {
        if (name_) release_(1, &name_);
        name_ = 0;
    }
    operator GLuint() const { return name_; }

private:
    GLuint name_;
    Delete release_;
};

GlName Compile(GLenum stage, const char* header, const char* file) {
    // glDeleteShader takes a single name, so the lambda adapts it to the array form that GlName
    // expects.
    GlName shader(glCreateShader(stage), [](GLsizei, const GLuint* name) { glDeleteShader(*name); });
    // The preamble goes first because GLSL wants `#version` ahead of everything else.
    const char* sources[] = {kShaderPreamble, header, ShaderSource(file)};
    glShaderSource(shader, std::size(sources), sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        // The text stands if GL writes no log over it, as when no context is current.
        char reason[1024] = "no OpenGL ES 3.0 context";
        glGetShaderInfoLog(shader, sizeof reason, nullptr, reason);
        throw std::runtime_error(std::string("Cannot compile the shader ") + file + ": " + reason);
    }
    return shader;
}

class Program {
public:
    explicit Program(const char* fragmentFile) {
        // The shader objects are temporaries. GL keeps a deleted shader alive for as long as it is
        // attached, so the program can still link.
        glAttachShader(name_, Compile(GL_VERTEX_SHADER, "", "flat.vert"));
        glAttachShader(name_, Compile(GL_FRAGMENT_SHADER, ShaderSource("common.frag"), fragmentFile));
        glLinkProgram(name_);
        GLint linked = GL_FALSE;
        glGetProgramiv(name_, GL_LINK_STATUS, &linked);
        if (!linked) throw std::runtime_error(std::string("Cannot link the shader ") + fragmentFile);
        pixelsToClip_ = glGetUniformLocation(name_, "pixelsToClip");
        param_ = glGetUniformLocation(name_, "param");
    }

    void Use(Vec2 viewport, Vec4 param) const {
        glUseProgram(name_);
        // Scales the viewport to the 2 units that clip space spans: at 1280 pixels wide, one pixel
        // is 2 / 1280.
        glUniform2f(pixelsToClip_, 2 / viewport.x, 2 / viewport.y);
        glUniform4f(param_, param.x, param.y, param.z, param.w);
    }

private:
    GlName name_{glCreateProgram(), [](GLsizei, const GLuint* name) { glDeleteProgram(*name); }};
    GLint pixelsToClip_ = -1;
    GLint param_ = -1;
};

struct Programs {
    // LiveObjects reports this count, so it must change together with the programs below.
    static constexpr int kCount = 6;
    Program plain{"plain.frag"};
    Program character{"character.frag"};
    Program rangeRing{"range_ring.frag"};
    Program warningCircle{"warning_circle.frag"};
    Program warningFan{"warning_fan.frag"};
    Program warningRect{"warning_rect.frag"};

    const Program& For(const Batch& batch) const {
        switch (batch.brush.shader) {
            case Shader::RangeRing: return rangeRing;
            case Shader::WarningCircle: return warningCircle;
            case Shader::WarningFan: return warningFan;
            case Shader::WarningRect: return warningRect;
            // Flat shapes pay for the character shader only when one in the batch flashes or is
            // grey.
            default: return batch.costs.flashOrGrey ? character : plain;
        }
    }
};

// The buffers that each frame's shapes are copied into.
class VertexStream {
public:
    static constexpr int kObjectCount = 3;

    VertexStream() {
        Bind();
        // The vertex array remembers its index buffer, so this binding is needed only once, while
        // the array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        Describe(0, 2, GL_FLOAT, offsetof(BatchVertex, position));
        Describe(1, 2, GL_FLOAT, offsetof(BatchVertex, uv));
        Describe(2, 4, GL_UNSIGNED_BYTE, offsetof(BatchVertex, color));
        Describe(3, 4, GL_UNSIGNED_BYTE, offsetof(BatchVertex, flash));
    }

    // Into the storage of the frames before, which grows only when a frame needs more: new storage for each frame
    // would have the driver take a fresh block from the system, and fault on every page of it.
    void Fill(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices) {
        Bind();
        Write(GL_ARRAY_BUFFER, std::as_bytes(vertices), vertexCapacity_);
        Write(GL_ELEMENT_ARRAY_BUFFER, std::as_bytes(indices), indexCapacity_);
    }

private:
    // The GL_ARRAY_BUFFER binding is not part of the vertex array, so it is set separately for the
    // writes that follow.
    void Bind() const {
        glBindVertexArray(layout_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    }

    static void Write(GLenum target, std::span<const std::byte> bytes, size_t& capacity) {
        if (bytes.size() > capacity) {
            // Rounding up to a power of two makes growth rare: 5000 bytes reserve 8192, and later
            // frames up to that size reuse them.
            capacity = std::bit_ceil(bytes.size());
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        if (!bytes.empty()) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
    }

    static void Describe(GLuint location, GLint components, GLenum type, size_t offset) {
        glEnableVertexAttribArray(location);
        // Byte attributes are normalized, so 255 reaches the shader as 1.0; floats pass unchanged.
        // The offset counts from the start of the buffer bound to GL_ARRAY_BUFFER.
        glVertexAttribPointer(location, components, type, type != GL_FLOAT, sizeof(BatchVertex),
                              reinterpret_cast<const void*>(offset));
    }

    GlName layout_ = GlName::New(glGenVertexArrays, glDeleteVertexArrays);
    GlName vertices_ = GlName::New(glGenBuffers, glDeleteBuffers);
    GlName indices_ = GlName::New(glGenBuffers, glDeleteBuffers);
    size_t vertexCapacity_ = 0;  // bytes
    size_t indexCapacity_ = 0;
};

}  // namespace

// Shared by a texture and the device, so that either may go first and only the device calls GL.
struct GlTexture {
    GlName name = GlName::New(glGenTextures, glDeleteTextures);
    bool mipmapped = false;  // whether it holds the smaller levels, which only a picture drawn shrunk needs
};

namespace {

// Colours are multiplied by alpha on the way, so that filtering gives an edge no dark fringe, unless they already are.
void UploadRows(const Texture& texture, int top, int bottom, bool mipmapped) {
    // Works on the texture bound to GL_TEXTURE_2D, whose storage must exist already. Rows run from
    // `top` up to but not including `bottom`, and smaller levels are rebuilt from level 0 after it
    // has changed.
    if (texture.IsCoverage()) {
        const Coverage& coverage = texture.Opacity();
        // Coverage rows are packed without padding. At the default alignment of 4, GL would take a
        // row 5 bytes wide to occupy 8 and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, coverage.width, bottom - top, GL_RED, GL_UNSIGNED_BYTE,
                        &coverage.At(0, top));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    const Bitmap& bitmap = texture.Pixels();
    if (texture.IsPremultiplied()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, bitmap.width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                        &bitmap.At(0, top));
        if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    // Premultiplying a copy leaves the bitmap itself as it was. A range of 100 rows goes up in
    // bands of 32, 32, 32 and 4.
    std::vector<Pixel> band;
    for (int y = top; y < bottom; y += kRowsPerUpload) {
        const int rows = std::min(kRowsPerUpload, bottom - y);
        band.assign(&bitmap.At(0, y), &bitmap.At(0, y) + rows * bitmap.width);
        for (Pixel& pixel : band) Premultiply(pixel);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, bitmap.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

void AllocateBoundTexture(const Texture& texture, bool mipmapped) {
    // The number of levels down to a single pixel: 11 for a side of 1024, but 2 for a side of 2.
    // Asking glTexStorage2D for more than that is an error, hence the minimum below.
    const int fullChain = std::bit_width(static_cast<unsigned>(std::max(texture.Width(), texture.Height())));
    const int levels = mipmapped ? std::min(kLastMipLevel + 1, fullChain) : 1;
    if (!texture.IsCoverage())
        return glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, texture.Width(), texture.Height());
    // The one channel is read as all four: white, multiplied by its opacity.
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_R8, texture.Width(), texture.Height());
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
}

void SetState(const Batch& batch) {
    const Brush& brush = batch.brush;
    // Filter and wrap belong to the bound texture, not to the draw call, so they are set for each
    // batch: the next one may use the same texture differently.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, batch.costs.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    const GLint wrap = brush.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    (brush.opaque ? glDisable : glEnable)(GL_BLEND);
}

}  // namespace

struct GlDevice::Objects {
    Programs programs;
    VertexStream stream;
    Texture white{Bitmap(1, 1, {255, 255, 255, 255})};
    std::vector<std::shared_ptr<GlTexture>> textures;
};

// The white texture is a single pixel and has no smaller levels to offer.
GlDevice::GlDevice() : objects_(std::make_unique<Objects>()) { objects_->white.mipmaps = false; }

GlDevice::~GlDevice() {
    // Textures may outlive the device and still hold their GlTexture. Zeroing the name now means
    // that its later destruction calls no GL, and a name of 0 also tells AdmitNewTextures to
    // upload the picture afresh.
    for (const auto& texture : objects_->textures) texture->name.Reset();
}

void GlDevice::Draw(const Batcher& batcher, Color background) {
    // A count of 1 means that only this list still holds the object: its texture is gone, or has
    // since been given another with mipmaps.
    std::erase_if(objects_->textures, [](const auto& texture) { return texture.use_count() == 1; });

    const Vec2 viewport = batcher.Viewport();
    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_DITHER);
    // Colours arrive multiplied by alpha, so the source factor is one. A source alpha of 0 leaves
    // the background whole, which makes the colour purely additive.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(background.x, background.y, background.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    // Must come before the loop, since Bind relies on `uploaded_` being set.
    AdmitNewTextures(batcher.Batches());
    objects_->stream.Fill(batcher.Vertices(), batcher.Indices());
    for (const Batch& batch : batcher.Batches()) {
        objects_->programs.For(batch).Use(viewport, batch.brush.param);
        Bind(TextureOf(batch));
        SetState(batch);
        // With an index buffer bound, the last argument is an offset in bytes: first index 6
        // becomes 24.
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t)));
    }
}

const Texture& GlDevice::TextureOf(const Batch& batch) const {
    return batch.brush.texture ? *batch.brush.texture : objects_->white;
}

// The first frame of a screen waits for this, so its pictures are unpacked side by side while GL makes room for them.
// A picture gets its smaller levels only once something draws it shrunk: most of them never are, and the levels would
// add a third to what the driver holds. It is then uploaded again, with them.
void GlDevice::AdmitNewTextures(std::span<const Batch> batches) {
    // Gathered before anything is allocated, because an early batch may draw a texture at full
    // size and a later one shrunk, while its storage is fixed once with its number of levels.
    std::unordered_set<const Texture*> shrunk;
    for (const Batch& batch : batches) {
        if (batch.costs.mipmaps) shrunk.insert(&TextureOf(batch));
    }
    // The destructor of a future from std::async blocks until its task ends, so the pixels are
    // ready before Draw goes on to Bind.
    std::vector<std::future<void>> unpacking;  // waited for on leaving
    for (const Batch& batch : batches) {
        const Texture& texture = TextureOf(batch);
        const bool mipmapped = texture.mipmaps && shrunk.contains(&texture);
        // Skips a texture whose GL object is alive and has the levels this frame needs. It also
        // makes later batches with the same texture pass by, so its picture is unpacked only once.
        if (texture.uploaded_ && texture.uploaded_->name && (texture.uploaded_->mipmapped || !mipmapped)) continue;
        if (!texture.file_.empty()) unpacking.push_back(std::async(std::launch::async, [&] { texture.Pixels(); }));

        // Replaces any earlier object. The device's list still holds the old one until the next
        // Draw erases it.
        texture.uploaded_ = objects_->textures.emplace_back(std::make_shared<GlTexture>());
        texture.uploaded_->mipmapped = mipmapped;
        glBindTexture(GL_TEXTURE_2D, texture.uploaded_->name);
        AllocateBoundTexture(texture, mipmapped);
        // Marks all rows as stale, so that Bind sends the whole picture.
        texture.staleTop_ = 0;
        texture.staleBottom_ = texture.Height();
    }
}

// The texture must have been through AdmitNewTextures. The stale range is emptied after the
// upload, so further batches with this texture only bind it.
void GlDevice::Bind(const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, texture.uploaded_->name);
    if (texture.staleTop_ < texture.staleBottom_)
        UploadRows(texture, texture.staleTop_, texture.staleBottom_, texture.uploaded_->mipmapped);
    texture.staleTop_ = texture.staleBottom_ = 0;
    // Assigning a new vector gives the memory back, where clear() would keep the capacity.
    if (!texture.file_.empty()) texture.bitmap_.pixels = std::vector<Pixel>();  // the next picture can have the memory
}

Bitmap GlDevice::ReadPixels(int width, int height) const {
    Bitmap bitmap(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    // GL returns the bottom row first, so rows are swapped end for end. With 5 rows, 0 trades with
    // 4 and 1 with 3, and the middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y) + width, &bitmap.At(0, height - 1 - y));
    }
    // Blending may leave other alphas in the framebuffer; the picture is made opaque.
    for (Pixel& pixel : bitmap.pixels) pixel.a = 255;
    return bitmap;
}

bool GlDevice::IsSoftware() const {
    // Mesa's software rasterizers report names that begin this way.
    const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name.starts_with("llvmpipe") || name.starts_with("softpipe");
}

// Includes the white texture once it has been used, and textures dropped since the last Draw,
// which are erased only at the next.
int GlDevice::LiveObjects() const { return Programs::kCount + VertexStream::kObjectCount + objects_->textures.size(); }

}  // namespace rr
