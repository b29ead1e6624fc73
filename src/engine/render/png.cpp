#include <cstring>

#include <SDL_image.h>

#include "engine/render/texture.h"

namespace rr {
namespace {

constexpr uint32_t kMaxSide = 8192;
constexpr size_t kWidthOffset = 16;  // in a PNG file; the height follows
constexpr size_t kHeightOffset = 20;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)>;

uint32_t BigEndianAt(std::string_view bytes, size_t offset) {
    uint32_t value = 0;
    for (const char byte : bytes.substr(offset, sizeof value)) value = value << 8 | static_cast<uint8_t>(byte);
    return value;
}

// Asked before decoding, so that a corrupt header cannot claim gigabytes.
bool HasDrawableSize(std::string_view png) {
    return png.size() >= kHeightOffset + sizeof(uint32_t) && BigEndianAt(png, kWidthOffset) <= kMaxSide &&
           BigEndianAt(png, kHeightOffset) <= kMaxSide;
}

size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

}  // namespace

std::optional<Bitmap> DecodePng(std::string_view bytes) {
    if (!HasDrawableSize(bytes)) return std::nullopt;
    const Stream stream{SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_FreeRW};
    const Surface decoded{IMG_LoadPNG_RW(stream.get()), SDL_FreeSurface};
    if (!decoded) return std::nullopt;
    const Surface rgba{SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
    if (!rgba) return std::nullopt;

    Bitmap bitmap(rgba->w, rgba->h);
    for (int y = 0; y < bitmap.height; ++y) {
        const char* row = static_cast<const char*>(rgba->pixels) + y * rgba->pitch;
        std::memcpy(&bitmap.At(0, y), row, bitmap.width * sizeof(Pixel));
    }
    return bitmap;
}

std::string EncodePng(const Bitmap& bitmap) {
    const Surface surface{
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.pixels.data()), bitmap.width, bitmap.height, 32,
                                           bitmap.width * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface};
    std::string png;
    const Stream stream{SDL_AllocRW(), SDL_FreeRW};
    stream->write = AppendToString;
    stream->hidden.unknown.data1 = &png;
    if (!surface || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) return {};
    return png;
}

}  // namespace rr
