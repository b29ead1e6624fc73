/*
 * Turns a hash sign and six or eight hex digits into a colour, and gives nullopt for other text.
 */
#include "engine/math/hex_color.h"

#include <charconv>
#include <cstdint>

namespace rr {

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    uint32_t bits = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Without opacity digits the colour is opaque: 0xFF8000 becomes 0xFF8000FF.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return Color(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0f;
}

}  // namespace rr
