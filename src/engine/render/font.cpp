#include "engine/render/font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "engine/core/log.h"

namespace rr {
namespace {

constexpr const char* kDefaultFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr std::string_view kDefaultFamily = "Noto Sans CJK SC";

constexpr int kPageSide = 1024;
constexpr size_t kCrowdedPages = 8;
constexpr int kGlyphMargin = 1;  // clear pixels round a glyph, so that filtering never reaches its neighbour
constexpr int kMaxPixelSize = 512;
constexpr float kMaxOutline = 64;
constexpr int kOutlineStepsPerPixel = 4;
constexpr int kSubpixels = 64;  // FreeType measures in 64ths of a pixel

// The face's own ascent and descent leave room for rare stacked marks. These frame its ideographs and Latin letters,
// so that a line centred in a button looks centred.
constexpr FontMetrics kMetrics{.ascent = 0.98f, .descent = 0.22f, .lineHeight = 1.25f};

template <class Handle, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, decltype([](Handle handle) { Release(handle); })>;

struct GlyphPicture {
    Coverage coverage;  // margin included
    Vec2 topLeft;       // from the pen, y up
};

// Square textures filled with glyphs in rows, at one byte a pixel.
class GlyphPages {
public:
    Glyph Add(const GlyphPicture& picture) {
        const Coverage& coverage = picture.coverage;
        if (coverage.width > kPageSide || coverage.height > kPageSide) return {};
        MakeRoom(coverage.width, coverage.height);
        pages_.back()->Write(x_, rowTop_, coverage);

        const Vec2 size{coverage.width, coverage.height};
        const Vec2 bottomLeft{x_, rowTop_ + coverage.height};
        const Vec2 topRight{x_ + coverage.width, rowTop_};
        x_ += coverage.width;
        rowHeight_ = std::max(rowHeight_, coverage.height);
        return {.texture = pages_.back().get(),
                .area = {picture.topLeft - Vec2{0, size.y}, picture.topLeft + Vec2{size.x, 0}},
                .uv = {bottomLeft / float{kPageSide}, topRight / float{kPageSide}}};
    }

    size_t Count() const { return pages_.size(); }

private:
    void MakeRoom(int width, int height) {
        if (x_ + width > kPageSide) {
            rowTop_ += rowHeight_;
            x_ = rowHeight_ = 0;
        }
        if (pages_.empty() || rowTop_ + height > kPageSide) {
            pages_.push_back(std::make_unique<Texture>(Coverage(kPageSide, kPageSide)));
            pages_.back()->mipmaps = false;
            x_ = rowTop_ = rowHeight_ = 0;
        }
    }

    std::vector<std::unique_ptr<Texture>> pages_;
    int x_ = 0;
    int rowTop_ = 0;
    int rowHeight_ = 0;
};

// A font file, read a piece at a time as a face asks for it. Given the file's name, FreeType would map all of it, and
// each glyph that it reads would bring the pages round it into the process: megabytes for a menu's few hundred
// characters, scattered over a file of 20 MB.
class FontFile {
public:
    explicit FontFile(const std::filesystem::path& path) : file_(std::fopen(path.c_str(), "rb")) {
        if (!file_ || std::fseek(file_.get(), 0, SEEK_END) != 0) {
            file_.reset();
            return;
        }
        stream_->size = std::ftell(file_.get());
        stream_->descriptor.pointer = file_.get();
        stream_->read = Read;
    }

    // Null when the file cannot be read.
    FT_Stream Stream() { return file_ ? stream_.get() : nullptr; }

private:
    // With no bytes wanted, only a seek, which answers 0 when it succeeds.
    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
        std::FILE* const file = static_cast<std::FILE*>(stream->descriptor.pointer);
        const bool placed = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
        if (count == 0) return placed ? 0 : 1;
        return placed ? std::fread(buffer, 1, count, file) : 0;
    }

    Owned<std::FILE*, std::fclose> file_;
    std::unique_ptr<FT_StreamRec> stream_ = std::make_unique<FT_StreamRec>();  // stays put for the face
};

// One face of a font file. Without the face every character is one em wide and blank.
class Typeface {
public:
    Typeface(const std::filesystem::path& file, std::string_view family) : file_(file) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) == 0) library_.reset(library);
        FT_Open_Args source{.flags = FT_OPEN_STREAM, .stream = file_.Stream()};
        FT_Face face = nullptr;
        for (FT_Long index = 0; library && source.stream && FT_Open_Face(library, &source, index, &face) == 0;
             ++index) {
            face_.reset(face);
            if (face->family_name && family == face->family_name) return;
            face_.reset();
        }
        LogError("[Font] Cannot open \"{}\" in {}", family, file.string());
    }

    float Advance(char32_t character) const {
        FT_Fixed units = 0;
        if (!face_ ||
            FT_Get_Advance(face_.get(), FT_Get_Char_Index(face_.get(), character), FT_LOAD_NO_SCALE, &units)) {
            return 1;
        }
        return static_cast<float>(units) / face_->units_per_EM;
    }

    std::optional<GlyphPicture> Draw(char32_t character, int pixelSize, float outline) const {
        FT_Glyph glyph = nullptr;
        if (!face_ || FT_Set_Pixel_Sizes(face_.get(), 0, pixelSize) ||
            FT_Load_Char(face_.get(), character, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) ||
            FT_Get_Glyph(face_->glyph, &glyph)) {
            return std::nullopt;
        }
        if (outline > 0) Fatten(glyph, outline);
        const bool failed = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true);
        const Owned<FT_Glyph, FT_Done_Glyph> owner{glyph};
        if (failed) return std::nullopt;
        return PictureOf(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }

private:
    void Fatten(FT_Glyph& glyph, float pixels) const {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library_.get(), &stroker)) return;
        const Owned<FT_Stroker, FT_Stroker_Done> owner{stroker};
        FT_Stroker_Set(stroker, std::lround(pixels * kSubpixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                       0);
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    }

    static std::optional<GlyphPicture> PictureOf(const FT_BitmapGlyphRec& glyph) {
        const FT_Bitmap& rendered = glyph.bitmap;
        const int width = rendered.width;
        const int height = rendered.rows;
        if (width == 0 || height == 0) return std::nullopt;
        Coverage coverage(width + 2 * kGlyphMargin, height + 2 * kGlyphMargin);
        for (int y = 0; y < height; ++y) {
            std::copy_n(rendered.buffer + y * rendered.pitch, width, &coverage.At(kGlyphMargin, y + kGlyphMargin));
        }
        return GlyphPicture{std::move(coverage), {glyph.left - kGlyphMargin, glyph.top + kGlyphMargin}};
    }

    Owned<FT_Library, FT_Done_FreeType> library_;
    FontFile file_;  // outlives the face that reads it
    Owned<FT_Face, FT_Done_Face> face_;
};

}  // namespace

struct Font::State {
    Typeface typeface;
    GlyphPages pages;
    std::unordered_map<char32_t, float> advances;
    std::unordered_map<uint64_t, Glyph> glyphs;  // by character, size and outline
    int generation = 0;
};

std::shared_ptr<Font> Font::Default() {
    static std::weak_ptr<Font> open;
    auto font = open.lock();
    if (!font) open = font = std::make_shared<Font>(kDefaultFile, kDefaultFamily);
    return font;
}

Font::Font(const std::filesystem::path& file, std::string_view family)
    : state_(std::make_unique<State>(State{.typeface = Typeface(file, family)})) {}

Font::~Font() = default;

FontMetrics Font::Metrics() const { return kMetrics; }

float Font::Advance(char32_t character) {
    const auto [entry, isNew] = state_->advances.try_emplace(character);
    if (isNew) entry->second = state_->typeface.Advance(character);
    return entry->second;
}

Glyph Font::GetGlyph(char32_t character, int pixelSize, float outline) {
    const int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    const int outlineSteps = outline > 0 ? std::lround(std::min(outline, kMaxOutline) * kOutlineStepsPerPixel) : 0;
    const auto [entry, isNew] = state_->glyphs.try_emplace(uint64_t{character} << 32 | size << 16 | outlineSteps);
    if (isNew) {
        const auto picture = state_->typeface.Draw(character, size, outlineSteps / float{kOutlineStepsPerPixel});
        if (picture) entry->second = state_->pages.Add(*picture);
    }
    return entry->second;
}

void Font::DropGlyphsIfCrowded() {
    if (state_->pages.Count() < kCrowdedPages) return;
    state_->glyphs.clear();
    state_->pages = {};
    ++state_->generation;
}

int Font::Generation() const { return state_->generation; }

}  // namespace rr
