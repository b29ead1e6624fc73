// Every text in the game is UTF-8. A byte that belongs to no valid character reads as kReplacementCharacter.
#pragma once

#include <string>
#include <string_view>

namespace rr {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Takes the first character off `text`; 0 when it is empty.
char32_t PopCodePoint(std::string_view& text);
std::u32string DecodeUtf8(std::string_view text);
std::u16string ToUtf16(std::string_view text);

void AppendUtf8(std::string& text, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

bool IsValidUtf8(std::string_view text);

constexpr bool IsUtf8Continuation(char byte) { return (byte & 0xC0) == 0x80; }

// The longest start of `text` that fits in `maxBytes` and splits no character.
constexpr std::string_view TruncateUtf8(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    while (maxBytes > 0 && IsUtf8Continuation(text[maxBytes])) --maxBytes;
    return text.substr(0, maxBytes);
}

// Spreadsheets and some editors put one at the start of a file.
constexpr std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

}  // namespace rr
