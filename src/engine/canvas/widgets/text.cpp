/*
 * Takes a string through stages, each cached under the inputs it depends on: styled characters,
 * lines at a fitting font size, then glyphs at a pixel size. Typeset comes first, because it also
 * refreshes the font and characters that Rasterize and Pens read. Paint then joins the glyphs to
 * the pens by character index. Lines and advances are measured in font sizes, and become canvas
 * units when multiplied by the size.
 */
#include "engine/canvas/widgets/text.h"

#include "engine/core/utf8.h"
#include "engine/math/scalar.h"

namespace rr {
namespace {

// From the middle of a Chinese character down to the baseline, in font sizes. Centring that square, and not the font's
// far taller line, is what puts a label in the middle of its button.
constexpr float kMiddleToBaseline = 0.38f;
constexpr float kFitTolerance = 0.5f;  // canvas units
constexpr float kShrinkFactor = 0.95f;
constexpr float kCaretWidth = 0.08f;  // in font sizes
constexpr float kMaxPixelSize = 320;

bool IsUpright(const Placement& placement) { return placement.xAxis.y == 0 && placement.yAxis.x == 0; }

}  // namespace

RR_REGISTER_PART(Text);

void Text::ReadCharacters() {
    if (font_ && styledText_ == text && styledWithTags_ == richText) return;
    if (!font_) font_ = Font::Default();
    styledText_ = text;
    styledWithTags_ = richText;
    characters_ = StyleText(text, richText, *font_);
    // The cached lines hold indices into the old characters, and the glyphs run parallel to them,
    // so all must go.
    shown_ = measured_[kHorizontal] = measured_[kVertical] = {};
    raster_.reset();
}

bool Text::FitsIn(const Setting& setting, Vec2 room) {
    return setting.size.x <= room.x + kFitTolerance && setting.size.y <= room.y + kFitTolerance;
}

Text::Setting Text::SetAt(float size, const Constraints& constraints) const {
    // The room is converted to font sizes: 200 units at size 20 allow a line of 10.
    Setting setting{BreakLines(characters_, constraints.wrap ? constraints.room.x / size : kFloatMax), size};
    for (const TextLine& line : setting.lines) setting.size.x = std::max(setting.size.x, line.width * size);
    // The first line counts as one font size and each further one adds the spacing: three lines at
    // size 20 and spacing 1.3 are 72 high.
    setting.size.y = size * (1 + static_cast<float>(setting.lines.size() - 1) * constraints.lineSpacing);
    return setting;
}

const Text::Setting& Text::Typeset(const Constraints& constraints, CachedSetting& cache) {
    ReadCharacters();
    if (cache.constraints == constraints) return cache.setting;

    cache = {constraints, SetAt(constraints.fontSize, constraints)};
    const float smallest = constraints.minFontSize;
    // Rounding down makes every step smaller, such as 50, 47, 44, and the minimum ends the loop
    // even if the text still doesn't fit. A minimum of 0 turns shrinking off.
    while (smallest > 0 && cache.setting.fontSize > smallest && !FitsIn(cache.setting, constraints.room)) {
        cache.setting = SetAt(std::max(smallest, std::floor(cache.setting.fontSize * kShrinkFactor)), constraints);
    }
    return cache.setting;
}

std::optional<float> Text::PreferredSize(Axis axis) {
    const bool wrapped = wrap && axis == kVertical;
    // Height depends on the present width when wrapping. Otherwise the room stays 0, so resizing
    // doesn't spoil the cached measure.
    const Vec2 room(wrapped ? Transform().Size().x : 0, 0);
    return Typeset({room, fontSize, 0, lineSpacing, wrapped}, measured_[axis]).size[axis];
}

std::string Text::PlainText() const {
    std::string plain;
    // Styled afresh, which leaves the caches alone in a const method.
    for (const StyledCharacter& character : StyleText(text, richText, *Font::Default()))
        AppendUtf8(plain, character.code);
    return plain;
}

std::vector<std::string> Text::Lines() {
    std::vector<std::string> lines;
    for (const TextLine& line : Typeset(Transform().Size()).lines) {
        std::string& written = lines.emplace_back();
        for (size_t i = line.begin; i < line.end; ++i) AppendUtf8(written, characters_[i].code);
    }
    return lines;
}

void Text::Rasterize(int pixelSize) {
    // The font's generation is part of the key, so a new one makes the glyphs be fetched again.
    const Raster raster{pixelSize, outline * static_cast<float>(pixelSize), font_->Generation()};
    if (raster_ == raster) return;
    raster_ = raster;
    glyphs_.assign(characters_.size(), {});
    for (size_t i = 0; i < characters_.size(); ++i) {
        // A line break keeps an empty entry, so that glyph and character indices still match.
        if (characters_[i].code == '\n') continue;
        glyphs_[i].face = font_->GetGlyph(characters_[i].code, pixelSize);
        if (outline > 0) glyphs_[i].outline = font_->GetGlyph(characters_[i].code, pixelSize, raster.outline);
    }
}

std::vector<Vec2> Text::Pens(const Setting& setting, const Rect& rect) const {
    // The extra pen lets a caret stand after the last character.
    std::vector<Vec2> pens(characters_.size() + 1);
    const Vec2 alignment = FractionOf(align);
    const float top = rect.max.y - (rect.Height() - setting.size.y) * (1 - alignment.y);
    // Half a font size down to the middle of the first line, then on to the baseline: 88 units at
    // size 100.
    float baseline = top - setting.fontSize * (0.5f + kMiddleToBaseline);
    for (const TextLine& line : setting.lines) {
        pens[line.begin] = {rect.min.x + (rect.Width() - line.width * setting.fontSize) * alignment.x, baseline};
        for (size_t i = line.begin; i < line.end; ++i)
            pens[i + 1] = pens[i] + Vec2(characters_[i].advance * setting.fontSize, 0);
        baseline -= setting.fontSize * lineSpacing;
    }
    if (caret) {
        // How far the caret reaches past the right edge. At x 210, size 50 and an edge of 200 it
        // is 14, and every pen moves left by that; a negative result moves nothing.
        const float hidden = pens[std::min(*caret, characters_.size())].x + kCaretWidth * setting.fontSize - rect.max.x;
        for (Vec2& pen : pens) pen.x -= std::max(hidden, 0.0f);
    }
    return pens;
}

void Text::Paint(const Placement& placement, DrawList& list) {
    if ((text.empty() && !caret) || !(fontSize > 0) || color.w <= 0) return;
    const Setting& setting = Typeset(placement.rect.Size());

    // While its scale is changing the text stretches the glyphs of its unscaled size, instead of making new ones for
    // every frame.
    const float scale = glm::length(placement.yAxis);
    // The exchange stands first so that it runs at each paint that gets here. A scale counts as
    // settled when it repeats or equals the canvas's own.
    const bool settled = std::exchange(lastScale_, scale) == scale || scale == placement.canvasScale;
    const float pixelSize =
        Clamp(std::round(setting.fontSize * (settled ? scale : placement.canvasScale)), 1.0f, kMaxPixelSize);
    Rasterize(static_cast<int>(pixelSize));

    const bool crisp = settled && pixelSize < kMaxPixelSize && IsUpright(placement) && placement.xAxis.x == scale;
    // A crisp glyph maps one of its pixels to one of the window, though rounding makes it slightly
    // off size: size 15 at scale 1.5 needs 22.5 pixels and gets 23. Otherwise it is stretched to
    // the exact size.
    const float unitsPerPixel = crisp ? 1 / scale : setting.fontSize / pixelSize;
    const std::vector<Vec2> pens = Pens(setting, placement.rect);
    const auto add = [&](const Glyph& glyph, Vec2 pen, Color paint) {
        if (!glyph.texture) return;
        const Rect area{pen + glyph.area.min * unitsPerPixel, pen + glyph.area.max * unitsPerPixel};
        DrawQuad quad = MakeQuad(placement, glyph.texture, area, glyph.uv);
        quad.color = paint * placement.tint;
        if (crisp) {
            // All four corners move by the pen's rounding error, so the glyph keeps its shape.
            const Vec2 toWholePixel = glm::round(placement.ToWindow(pen)) - placement.ToWindow(pen);
            for (Vec2& corner : quad.corners) corner += toWholePixel;
        }
        list.Add(quad);
    };

    // Colours from tags and the outline take over just the label's opacity.
    const Color fade(1, 1, 1, color.w);
    // All outlines go first, or one would cover the face of the character before it.
    for (size_t i = 0; i < glyphs_.size(); ++i) add(glyphs_[i].outline, pens[i], outlineColor * fade);
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        add(glyphs_[i].face, pens[i], characters_[i].color ? *characters_[i].color * fade : color);
    }
    if (caret && caretLit) {
        // The caret is one font size tall and centred on the character square, so at size 50 its
        // foot is 6 units below the baseline.
        const Vec2 foot =
            pens[std::min(*caret, characters_.size())] + Vec2(0, kMiddleToBaseline - 0.5f) * setting.fontSize;
        list.Add(
            MakeQuad(placement, nullptr, Rect::FromSize(foot, Vec2(kCaretWidth, 1) * setting.fontSize), kWholeTexture));
    }
}

}  // namespace rr
