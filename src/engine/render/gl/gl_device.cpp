#include "engine/render/gl/gl_device.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <GLES3/gl3.h>

#include "engine/render/gl/shader_source.h"

namespace rr {
namespace {

constexpr const char* kShaderPreamble = "#version 300 es\nprecision highp float;\n";
constexpr int kLastMipLevel = 2;  // deeper levels would blend an atlas's neighbours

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
    GlName(GlName&& other) : name_(std::exchange(other.name_, 0)), release_(other.release_) {}
    ~GlName() { Reset(); }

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
    GlName shader(glCreateShader(stage), [](GLsizei, const GLuint* name) { glDeleteShader(*name); });
    const char* sources[] = {kShaderPreamble, header, ShaderSource(file)};
    glShaderSource(shader, std::size(sources), sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char reason[1024] = "no OpenGL ES 3.0 context";
        glGetShaderInfoLog(shader, sizeof reason, nullptr, reason);
        throw std::runtime_error(std::string("Cannot compile the shader ") + file + ": " + reason);
    }
    return shader;
}

class Program {
public:
    explicit Program(const char* fragmentFile) {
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
        glUniform2f(pixelsToClip_, 2 / viewport.x, 2 / viewport.y);
        glUniform4f(param_, param.x, param.y, param.z, param.w);
    }

private:
    GlName name_{glCreateProgram(), [](GLsizei, const GLuint* name) { glDeleteProgram(*name); }};
    GLint pixelsToClip_ = -1;
    GLint param_ = -1;
};

struct Programs {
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
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        Describe(0, 2, GL_FLOAT, offsetof(BatchVertex, position));
        Describe(1, 2, GL_FLOAT, offsetof(BatchVertex, uv));
        Describe(2, 4, GL_UNSIGNED_BYTE, offsetof(BatchVertex, color));
        Describe(3, 4, GL_UNSIGNED_BYTE, offsetof(BatchVertex, flash));
    }

    void Fill(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices) const {
        Bind();
        glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);
    }

private:
    void Bind() const {
        glBindVertexArray(layout_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    }

    static void Describe(GLuint location, GLint components, GLenum type, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, type, type != GL_FLOAT, sizeof(BatchVertex),
                              reinterpret_cast<const void*>(offset));
    }

    GlName layout_ = GlName::New(glGenVertexArrays, glDeleteVertexArrays);
    GlName vertices_ = GlName::New(glGenBuffers, glDeleteBuffers);
    GlName indices_ = GlName::New(glGenBuffers, glDeleteBuffers);
};

// Colours are multiplied by alpha on the way, so that filtering gives an edge no dark fringe.
void UploadRows(const Texture& texture, int top, int bottom) {
    const Bitmap& bitmap = texture.Pixels();
    std::vector<Pixel> rows(bitmap.pixels.begin() + top * bitmap.width, bitmap.pixels.begin() + bottom * bitmap.width);
    for (Pixel& pixel : rows) {
        pixel.r = (pixel.r * pixel.a + 127) / 255;
        pixel.g = (pixel.g * pixel.a + 127) / 255;
        pixel.b = (pixel.b * pixel.a + 127) / 255;
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, bitmap.width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void AllocateBoundTexture(const Texture& texture) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.mipmaps ? kLastMipLevel : 0);
}

void SetState(const Batch& batch) {
    const Brush& brush = batch.brush;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, batch.costs.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    const GLint wrap = brush.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    (brush.opaque ? glDisable : glEnable)(GL_BLEND);
}

}  // namespace

// Shared by a texture and the device, so that either may go first and only the device calls GL.
struct GlTexture {
    GlName name = GlName::New(glGenTextures, glDeleteTextures);
};

struct GlDevice::Objects {
    Programs programs;
    VertexStream stream;
    Texture white{Bitmap(1, 1, {255, 255, 255, 255})};
    std::vector<std::shared_ptr<GlTexture>> textures;
};

GlDevice::GlDevice() : objects_(std::make_unique<Objects>()) { objects_->white.mipmaps = false; }

GlDevice::~GlDevice() {
    for (const auto& texture : objects_->textures) texture->name.Reset();
}

void GlDevice::Draw(const Batcher& batcher, Color background) {
    std::erase_if(objects_->textures, [](const auto& texture) { return texture.use_count() == 1; });

    const Vec2 viewport = batcher.Viewport();
    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_DITHER);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(background.x, background.y, background.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    objects_->stream.Fill(batcher.Vertices(), batcher.Indices());
    for (const Batch& batch : batcher.Batches()) {
        objects_->programs.For(batch).Use(viewport, batch.brush.param);
        Bind(batch.brush.texture ? *batch.brush.texture : objects_->white);
        SetState(batch);
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t)));
    }
}

void GlDevice::Bind(const Texture& texture) {
    const bool isNew = !texture.uploaded_ || !texture.uploaded_->name;
    if (isNew) texture.uploaded_ = objects_->textures.emplace_back(std::make_shared<GlTexture>());
    glBindTexture(GL_TEXTURE_2D, texture.uploaded_->name);
    if (isNew) {
        AllocateBoundTexture(texture);
        UploadRows(texture, 0, texture.Height());
    } else if (texture.staleTop_ < texture.staleBottom_) {
        UploadRows(texture, texture.staleTop_, texture.staleBottom_);
    }
    texture.staleTop_ = texture.staleBottom_ = 0;
}

Bitmap GlDevice::ReadPixels(int width, int height) const {
    Bitmap bitmap(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y) + width, &bitmap.At(0, height - 1 - y));
    }
    for (Pixel& pixel : bitmap.pixels) pixel.a = 255;
    return bitmap;
}

int GlDevice::LiveObjects() const { return Programs::kCount + VertexStream::kObjectCount + objects_->textures.size(); }

}  // namespace rr
