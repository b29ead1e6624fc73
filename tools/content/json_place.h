// Where in a JSON source file a place that the readers name ("clips.Run", "levelEvents[3]", "/body.SpriteRender")
// was written, so that an error can name its line.
#pragma once

#include <optional>
#include <string_view>

namespace rr {

struct TextPosition {
    int line = 1;
    int column = 1;  // in characters
};

// Where the value at `place` begins. Comments are skipped as the reader skips them. None when the text has no such
// place, or cannot be followed that far.
std::optional<TextPosition> FindJsonPlace(std::string_view text, std::string_view place);

}  // namespace rr
