// A label. Its glyphs are drawn at the size they have in the window, and it is set again only when something changed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/widgets/graphic.h"
#include "engine/canvas/widgets/text_layout.h"
#include "engine/render/font.h"

namespace rr {

class Text : public Graphic {
public:
    static constexpr std::string_view kMainField = "text";

    Text() { hitTest = false; }

    std::string text;  // UTF-8
    float fontSize = 36;
    float minFontSize = 0;  // above 0, the text shrinks as far as this to fit its rectangle
    Alignment align = Alignment::Center;
    bool wrap = true;
    bool richText = true;      // see StyleText
    float lineSpacing = 1.3f;  // in font sizes
    float outline = 0;         // how far it reaches beyond the strokes, in font sizes
    Color outlineColor{0, 0, 0, 1};
    RR_FIELDS(text, fontSize, minFontSize, align, wrap, richText, lineSpacing, outline, outlineColor)

    // Draws a caret before this character, and slides the text to keep it in view.
    std::optional<size_t> caret;
    bool caretLit = true;

    // Without its tags.
    std::string PlainText() const;
    // As it is set in its present rectangle.
    std::vector<std::string> Lines();
    float ShownFontSize() { return Typeset(Transform().Size()).fontSize; }
    bool Overflows() { return !FitsIn(Typeset(Transform().Size()), Transform().Size()); }

    std::optional<float> PreferredSize(Axis axis) override;
    void Paint(const Placement& placement, DrawList& list) override;

private:
    // All that decides where the lines break.
    struct Constraints {
        Vec2 room{0};
        float fontSize = 0, minFontSize = 0, lineSpacing = 0;
        bool wrap = false;
        bool operator==(const Constraints&) const = default;
    };
    struct Setting {
        std::vector<TextLine> lines;
        float fontSize = 0;
        Vec2 size{0};
    };
    struct CachedSetting {
        std::optional<Constraints> constraints;
        Setting setting;
    };
    // All that decides the glyphs' pictures.
    struct Raster {
        int pixelSize = 0;
        float outline = 0;
        int generation = 0;
        bool operator==(const Raster&) const = default;
    };
    struct GlyphPair {
        Glyph face, outline;
    };

    static bool FitsIn(const Setting& setting, Vec2 room);
    void ReadCharacters();
    Setting SetAt(float size, const Constraints& constraints) const;
    const Setting& Typeset(const Constraints& constraints, CachedSetting& cache);
    const Setting& Typeset(Vec2 room) { return Typeset({room, fontSize, minFontSize, lineSpacing, wrap}, shown_); }
    void Rasterize(int pixelSize);
    // Where each character starts on its baseline, and then where the text ends.
    std::vector<Vec2> Pens(const Setting& setting, const Rect& rect) const;

    std::shared_ptr<Font> font_;
    std::string styledText_;
    bool styledWithTags_ = true;
    std::vector<StyledCharacter> characters_;
    CachedSetting shown_;
    CachedSetting measured_[2];  // by axis
    std::optional<Raster> raster_;
    std::vector<GlyphPair> glyphs_;  // by character
    float lastScale_ = 0;
};

}  // namespace rr
