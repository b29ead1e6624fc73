/*
 * Stores short text by value, so that it can be copied, compared, hashed and formatted without a
 * heap allocation. The constructor does the cutting, and the other operations go through the
 * stored length or the zero-ended bytes.
 */
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace rr {

// UTF-8 text held inline in `Bytes` bytes: a 16-bit length, the text, and zeroes. A longer text is cut silently after
// the last whole character that fits.
template <size_t Bytes>
class FixedText {
public:
    // Two bytes go to the length and one to the closing zero, so 32 bytes hold 29 of text.
    static constexpr size_t kCapacity = Bytes - 3;

    constexpr FixedText() = default;

    template <std::convertible_to<std::string_view> Text>
    constexpr FixedText(const Text& source) {
        const std::string_view text = source;
        // The loop steps back while the first dropped byte continues a character. Ten three-byte
        // characters in 29 bytes go from 29 to 27, which keeps nine whole ones.
        size_t length = std::min(text.size(), kCapacity);
        while (length > 0 && length < text.size() && (text[length] & 0xC0) == 0x80) --length;
        std::copy_n(text.data(), length, bytes_);
        length_ = static_cast<uint16_t>(length);
    }

    constexpr std::string_view View() const { return {bytes_, length_}; }
    constexpr operator std::string_view() const { return View(); }
    std::string Str() const { return std::string(View()); }
    constexpr const char* c_str() const { return bytes_; }
    constexpr size_t size() const { return length_; }
    constexpr bool empty() const { return length_ == 0; }

    constexpr bool operator==(const FixedText& other) const { return View() == other.View(); }
    constexpr auto operator<=>(const FixedText& other) const { return View() <=> other.View(); }
    // Types with a kCapacity are left out, so equal-sized FixedTexts use the overload above. Other
    // text is compared in full, not cut to the capacity first.
    template <std::convertible_to<std::string_view> Text>
    requires(!requires { Text::kCapacity; }) constexpr bool operator==(const Text& other) const {
        return View() == std::string_view(other);
    }

private:
    uint16_t length_ = 0;
    char bytes_[Bytes - 2] = {};
};

using FixedText32 = FixedText<32>;
using FixedText64 = FixedText<64>;
using FixedText128 = FixedText<128>;
static_assert(sizeof(FixedText32) == 32 && sizeof(FixedText128) == 128);

}  // namespace rr

template <size_t Bytes>
struct std::hash<rr::FixedText<Bytes>> {
    size_t operator()(const rr::FixedText<Bytes>& text) const noexcept { return hash<string_view>{}(text.View()); }
};

template <size_t Bytes>
struct fmt::formatter<rr::FixedText<Bytes>> {
    // Consumes nothing, so a plain {} is the accepted form.
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(const rr::FixedText<Bytes>& text, format_context& context) const {
        return std::copy_n(text.c_str(), text.size(), context.out());
    }
};
