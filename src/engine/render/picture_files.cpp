#include <memory>

#include <png.h>
#include <zstd.h>

#include "engine/core/huge_pages.h"
#include "engine/render/texture.h"

namespace rr {
namespace {

constexpr uint32_t kMaxSide = 8192;
constexpr std::string_view kLastChunk = "IEND\xAE\x42\x60\x82";  // with its checksum
constexpr std::string_view kPackedMark = "RRPP";
constexpr size_t kPackedHeader = kPackedMark.size() + 2 * sizeof(uint32_t);
// Quick enough to build every atlas in a second or two; the stronger levels unpack no faster.
constexpr int kPackingLevel = 6;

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

uint32_t ReadSide(std::string_view bytes, size_t at) {
    uint32_t side = 0;
    for (size_t i = 0; i < sizeof side; ++i)
        side |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << 8 * i;
    return side;
}

void AppendSide(std::string& bytes, uint32_t side) {
    for (size_t i = 0; i < sizeof side; ++i) bytes.push_back(static_cast<char>(side >> 8 * i));
}

bool IsPacked(std::string_view bytes) { return bytes.starts_with(kPackedMark); }

// The header's size, once it agrees with what the compressed frame says it holds and the frame fills the file.
std::optional<glm::ivec2> PackedSize(std::string_view bytes) {
    if (bytes.size() < kPackedHeader) return std::nullopt;
    const uint32_t width = ReadSide(bytes, kPackedMark.size());
    const uint32_t height = ReadSide(bytes, kPackedMark.size() + sizeof(uint32_t));
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    const std::string_view frame = bytes.substr(kPackedHeader);
    const unsigned long long content = ZSTD_getFrameContentSize(frame.data(), frame.size());
    if (content != uint64_t{width} * height * sizeof(Pixel)) return std::nullopt;
    // Walks the blocks' headers only, so that a cut file is found here rather than when it is first drawn.
    if (ZSTD_findFrameCompressedSize(frame.data(), frame.size()) != frame.size()) return std::nullopt;
    return glm::ivec2(width, height);
}

std::optional<Bitmap> DecodePacked(std::string_view bytes) {
    const auto size = PackedSize(bytes);
    if (!size) return std::nullopt;
    Bitmap bitmap = LargeBitmap(size->x, size->y);
    const size_t capacity = bitmap.pixels.size() * sizeof(Pixel);
    const std::string_view frame = bytes.substr(kPackedHeader);
    const size_t unpacked = ZSTD_decompress(bitmap.pixels.data(), capacity, frame.data(), frame.size());
    if (ZSTD_isError(unpacked) || unpacked != capacity) return std::nullopt;
    return bitmap;
}

}  // namespace

std::string EncodePackedPicture(Bitmap bitmap) {
    for (Pixel& pixel : bitmap.pixels) Premultiply(pixel);
    const size_t size = bitmap.pixels.size() * sizeof(Pixel);
    std::string bytes(kPackedMark);
    AppendSide(bytes, bitmap.width);
    AppendSide(bytes, bitmap.height);
    bytes.resize(kPackedHeader + ZSTD_compressBound(size));
    const std::unique_ptr<ZSTD_CCtx, size_t (*)(ZSTD_CCtx*)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kPackingLevel);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);  // so that damage is found, not drawn
    const size_t packed = ZSTD_compress2(context.get(), bytes.data() + kPackedHeader, bytes.size() - kPackedHeader,
                                         bitmap.pixels.data(), size);
    if (ZSTD_isError(packed)) return {};
    bytes.resize(kPackedHeader + packed);
    return bytes;
}

void Premultiply(Pixel& pixel) {
    if (pixel.a == 0) pixel = {};
    if (pixel.a == 0 || pixel.a == 255) return;  // nearly all of an atlas
    pixel.r = (pixel.r * pixel.a + 127) / 255;
    pixel.g = (pixel.g * pixel.a + 127) / 255;
    pixel.b = (pixel.b * pixel.a + 127) / 255;
}

bool IsPremultipliedFile(std::string_view bytes) { return IsPacked(bytes); }

std::optional<glm::ivec2> PictureFileSize(std::string_view bytes) {
    return IsPacked(bytes) ? PackedSize(bytes) : PngSize(bytes);
}

std::optional<Bitmap> DecodePictureFile(std::string_view bytes) {
    return IsPacked(bytes) ? DecodePacked(bytes) : DecodePng(bytes);
}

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
