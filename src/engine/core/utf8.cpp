/*
 * Converts between UTF-8, code points and UTF-16. All decoding runs through PopCodePoint and all
 * UTF-8 encoding through AppendUtf8, which share one idea of a valid character and of its length.
 */
#include "engine/core/utf8.h"

#include <array>
#include <bit>

namespace rr {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstAstral = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr int kBitsPerContinuation = 6;
constexpr char32_t kContinuationMask = 0x3F;

bool IsCharacter(char32_t code) { return code <= kLastCodePoint && (code < kHighSurrogates || code > kLastSurrogate); }

size_t EncodedLength(char32_t code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : code < kFirstAstral ? 3 : 4; }

// Drops one byte only, so that decoding resumes at the next byte and a good character after a
// broken one survives.
char32_t PopBadByte(std::string_view& text) {
    text.remove_prefix(1);
    return kReplacementCharacter;
}

}  // namespace

char32_t PopCodePoint(std::string_view& text) {
    if (text.empty()) return 0;

    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t leadingOnes = std::countl_one(lead);
    const size_t length = leadingOnes == 0 ? 1 : leadingOnes;
    // A single leading one marks a continuation byte, which cannot start a character.
    if (leadingOnes == 1 || length > 4 || length > text.size()) return PopBadByte(text);

    // Keeps the payload bits of the lead byte: E2 82 AC starts as 0x2, then grows to 0x82 and
    // 0x20AC.
    char32_t code = lead & (0x7F >> leadingOnes);
    for (const char byte : text.substr(1, length - 1)) {
        if (!IsUtf8Continuation(byte)) return PopBadByte(text);
        code = code << kBitsPerContinuation | (byte & kContinuationMask);
    }
    // Rejects surrogates, codes past the last one and overlong forms: C0 80 decodes to 0, which
    // needs one byte, not two.
    if (!IsCharacter(code) || EncodedLength(code) != length) return PopBadByte(text);

    text.remove_prefix(length);
    return code;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codePoints;
    while (!text.empty()) codePoints += PopCodePoint(text);
    return codePoints;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t code : DecodeUtf8(text)) {
        if (code < kFirstAstral) {
            units += static_cast<char16_t>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600, which gives the pair D83D DE00.
            units += static_cast<char16_t>(kHighSurrogates + ((code - kFirstAstral) >> 10));
            units += static_cast<char16_t>(kLowSurrogates + (code & 0x3FF));
        }
    }
    return units;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    constexpr std::array<char32_t, 4> kLeadMarks = {0x00, 0xC0, 0xE0, 0xF0};
    const char32_t code = IsCharacter(codePoint) ? codePoint : kReplacementCharacter;

    size_t following = EncodedLength(code) - 1;
    text += static_cast<char>(kLeadMarks[following] | code >> (kBitsPerContinuation * following));
    while (following-- > 0) {
        text += static_cast<char>(0x80 | (code >> (kBitsPerContinuation * following) & kContinuationMask));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t code : codePoints) AppendUtf8(text, code);
    return text;
}

// Each bad byte decodes to the replacement character, which encodes as three bytes, so only valid
// text survives the round trip. A replacement character that was already in the text does too.
bool IsValidUtf8(std::string_view text) { return EncodeUtf8(DecodeUtf8(text)) == text; }

}  // namespace rr
