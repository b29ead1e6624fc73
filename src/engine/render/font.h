#pragma once

#include <filesystem>
#include <memory>

#include "engine/math/rect.h"
#include "engine/render/texture.h"

namespace rr {

// One character's picture at one size, white, ready to be tinted. Drawn at whole pixels it is crisp.
struct Glyph {
    const Texture* texture = nullptr;  // none for a blank such as the space
    Rect area;                         // pixels from the pen on the baseline, y up
    Rect uv;                           // `min` at the bottom left
};

// Fractions of the font size.
struct FontMetrics {
    float ascent = 0;   // above the baseline
    float descent = 0;  // below it, positive
    float lineHeight = 0;
};

// A typeface whose glyphs are drawn into shared pages when they are first asked for. Needs no GL context.
// Main thread only.
class Font {
public:
    // Noto Sans CJK SC Bold, opened for as long as anyone holds it. If it is not installed that is logged, and the
    // font measures as usual but draws nothing.
    static std::shared_ptr<Font> Default();

    Font(const std::filesystem::path& file, std::string_view family);
    ~Font();

    FontMetrics Metrics() const;
    // How far the character moves the pen, as a fraction of the font size: text wraps alike at every window size.
    float Advance(char32_t character);

    // `outline` > 0 gives the glyph fattened by that many pixels, to be drawn under the plain one.
    Glyph GetGlyph(char32_t character, int pixelSize, float outline = 0);

    // Call between frames. When resizing has left the pages full of sizes that nobody uses they are emptied, and
    // Generation changes: every Glyph from before is then void.
    void DropGlyphsIfCrowded();
    int Generation() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rr
