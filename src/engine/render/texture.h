#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/math/vector.h"

namespace rr {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

// A picture in memory: rows from the top, colours not multiplied by alpha.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {}) : width(width), height(height), pixels(width * height, fill) {}

    Pixel& At(int x, int y) { return pixels[y * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[y * width + x]; }
};

// White at the opacity of each byte, one byte a pixel, as glyphs are drawn: a quarter of a Bitmap of the same size.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> opacity;

    Coverage() = default;
    Coverage(int width, int height) : width(width), height(height), opacity(width * height) {}

    uint8_t& At(int x, int y) { return opacity[y * width + x]; }
    const uint8_t& At(int x, int y) const { return opacity[y * width + x]; }
};

// Nothing when the bytes are not a whole PNG file of a size that a texture can have.
std::optional<Bitmap> DecodePng(std::string_view bytes);
std::string EncodePng(const Bitmap& bitmap);
// The same question, answered from the two ends of the file alone: the width and height.
std::optional<glm::ivec2> PngSize(std::string_view bytes);

// A picture packed to load quickly, as the content builder packs its atlases: the size, then the pixels multiplied by
// alpha, ready to draw, and compressed with zstd, which unpacks them several times as fast as a PNG of the same
// picture. Empty if it cannot be packed.
std::string EncodePackedPicture(Bitmap bitmap);
// Either kind of file, told apart by its first bytes, as it holds its pixels. Nothing when it is neither whole nor of
// a size that a texture can have; the size is answered from the header and the frame's block headers alone.
std::optional<Bitmap> DecodePictureFile(std::string_view bytes);
std::optional<glm::ivec2> PictureFileSize(std::string_view bytes);
bool IsPremultipliedFile(std::string_view bytes);

// Colours multiplied by alpha, so that filtering gives an edge no dark fringe.
void Premultiply(Pixel& pixel);

struct GlTexture;

// A picture that can be drawn. It needs no GL context: the renderer uploads it when it first draws it, and the
// uploaded copy goes with the texture. Coordinates run from (0, 0) at the top left to (1, 1) at the bottom right;
// beyond that it repeats.
class Texture : public Asset {
public:
    explicit Texture(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}
    // Kept, and uploaded, at one byte a pixel; it draws as the colour picture of white at that opacity.
    explicit Texture(Coverage coverage);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // As an asset, a texture is a PNG file or a packed picture. It stays packed until its pixels are asked for, so
    // loading costs next to nothing, and a game that is not drawn never pays for its pictures.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, const AssetResolver& assets);

    int Width() const { return bitmap_.width; }
    int Height() const { return bitmap_.height; }
    Vec2 Size() const { return {bitmap_.width, bitmap_.height}; }
    // Blank, with an error logged, when the file turns out to be damaged. For one thread at a time. A texture of
    // coverage has none: its bytes are in Opacity.
    const Bitmap& Pixels() const;
    bool IsCoverage() const { return isCoverage_; }
    const Coverage& Opacity() const { return coverage_; }
    // Whether those colours are already multiplied by alpha, as a packed picture's are.
    bool IsPremultiplied() const { return premultiplied_; }

    // Copies `patch`, which must fit, so that its top left lands on (x, y). Only those rows are uploaded again.
    void Write(int x, int y, const Bitmap& patch);
    // The same for a texture of coverage.
    void Write(int x, int y, const Coverage& patch);

    bool mipmaps = true;  // stays smooth down to an eighth of its size; read whenever it is drawn

private:
    friend class GlDevice;

    mutable Bitmap bitmap_;  // while `file_` is there, its pixels may be dropped and unpacked again
    mutable std::string file_;
    Coverage coverage_;
    bool isCoverage_ = false;
    bool premultiplied_ = false;
    mutable std::shared_ptr<GlTexture> uploaded_;
    mutable int staleTop_ = 0;  // rows [staleTop_, staleBottom_) were written after the upload
    mutable int staleBottom_ = 0;

    void MarkStale(int top, int bottom);
};

}  // namespace rr
