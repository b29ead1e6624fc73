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

// Where the value at `place` begins, or the nearest value on the way there that the text has: "sprite" in
// "SpriteRenderer.sprite" may be left out of what is written. Comments are skipped as the reader skips them. None when
// not even the first step is in the text.
std::optional<TextPosition> FindJsonPlace(std::string_view text, std::string_view place);

}  // namespace rr
