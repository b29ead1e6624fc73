// Colour tags and line breaking. Lengths are in font sizes, so a text breaks alike in every window.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace rr {

class Font;

struct StyledCharacter {
    char32_t code = 0;
    float advance = 0;
    std::optional<Color> color;  // inside a colour tag
    bool joined = false;         // no line may start here: it continues a word marked as one
};

// `tags` understands <color=red>, <color=#rrggbb>, <color=#rrggbbaa> and </color>, which nest, and <nobr>...</nobr>
// round a word that lines must not split. Anything else is text.
std::vector<StyledCharacter> StyleText(std::string_view text, bool tags, Font& font);

struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;  // without the spaces at its end
};

// Breaks at line feeds and, where a line would pass `maxWidth`, between Chinese characters and between words. Closing
// punctuation never starts a line and opening punctuation never ends one: one closing mark may hang past the end of a
// full line rather than take the last character down with it. A word longer than a line is cut.
std::vector<TextLine> BreakLines(std::span<const StyledCharacter> text, float maxWidth);

}  // namespace rr
