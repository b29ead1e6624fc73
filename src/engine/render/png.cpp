#include <png.h>

#include "engine/core/huge_pages.h"
#include "engine/render/texture.h"

namespace rr {
namespace {

constexpr uint32_t kMaxSide = 8192;
constexpr std::string_view kLastChunk = "IEND\xAE\x42\x60\x82";  // with its checksum

struct PngImage : png_image {
    PngImage() : png_image{.version = PNG_IMAGE_VERSION} {}
    PngImage(const PngImage&) = delete;
    ~PngImage() { png_image_free(this); }

    // The size is checked before any decoding, because a corrupt header can claim gigabytes.
    bool ReadHeader(std::string_view bytes) {
        return bytes.ends_with(kLastChunk) && png_image_begin_read_from_memory(this, bytes.data(), bytes.size()) &&
               width <= kMaxSide && height <= kMaxSide;
    }
};

// An atlas is tens of megabytes, and getting the memory for it can take longer than decoding it.
Bitmap LargeBitmap(int width, int height) {
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.reserve(width * height);
    PreferHugePages(bitmap.pixels.data(), width * height * sizeof(Pixel));
    bitmap.pixels.resize(width * height);
    return bitmap;
}

}  // namespace

std::optional<glm::ivec2> PngSize(std::string_view bytes) {
    PngImage image;
    if (!image.ReadHeader(bytes)) return std::nullopt;
    return glm::ivec2(image.width, image.height);
}

std::optional<Bitmap> DecodePng(std::string_view bytes) {
    PngImage image;
    if (!image.ReadHeader(bytes)) return std::nullopt;

    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap = LargeBitmap(image.width, image.height);
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

std::string EncodePng(const Bitmap& bitmap) {
    PngImage image;
    image.width = bitmap.width;
    image.height = bitmap.height;
    image.format = PNG_FORMAT_RGBA;
    // Rows are left unfiltered: flat art packs as well that way, and is quicker both to write and to read.
    image.flags = PNG_IMAGE_FLAG_FAST;

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const auto png = std::make_unique_for_overwrite<char[]>(size);
    if (!png_image_write_to_memory(&image, png.get(), &size, false, bitmap.pixels.data(), 0, nullptr)) return {};
    return {png.get(), size};
}

}  // namespace rr
