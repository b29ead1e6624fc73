/*
 * Turns tagged UTF-8 into characters that each carry an advance, a colour and a no-break flag,
 * then cuts that run into lines. StyleText eats its input from the front: a tag changes the stack
 * of open colours or the word flag, and the rest becomes characters. BreakLines then asks LineEnd
 * for one line end after another. A line is an index range into the characters, so it must be read
 * against the same array.
 */
#include "engine/canvas/widgets/text_layout.h"

#include "engine/core/utf8.h"
#include "engine/math/hex_color.h"
#include "engine/render/font.h"

namespace rr {
namespace {

constexpr std::string_view kOpeningTag = "<color=";
constexpr std::string_view kClosingTag = "</color>";
constexpr std::string_view kWordTag = "<nobr>";
constexpr std::string_view kWordEndTag = "</nobr>";
// The space at the front belongs to the set: no wrap falls before one, so spaces stay at the end
// of the line above, where TrimmedWidth leaves them out.
constexpr std::u32string_view kNeverFirst = U" ，。、；：！？）》」』】〉”’…—％·,.;:!?)]}%";
constexpr std::u32string_view kNeverLast = U"（《「『【〈“‘([{";
constexpr char32_t kFirstIdeographic = 0x2E80;
// A text that was fitted to its own width must not wrap on rounding.
constexpr float kWidthTolerance = 0.01f;

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"white", "#ffffff"}, {"black", "#000000"}, {"grey", "#808080"},   {"red", "#ff0000"},    {"green", "#00ff00"},
    {"blue", "#0000ff"},  {"cyan", "#00ffff"},  {"yellow", "#ffff00"}, {"orange", "#ffa500"}, {"purple", "#a020f0"},
};

std::optional<Color> ReadColor(std::string_view text) {
    for (const auto& [name, hex] : kNamedColors) {
        if (text == name) text = hex;
    }
    return ParseHexColor(text);
}

// Takes a tag off the front of `text`, if one is there.
bool PopTag(std::string_view& text, std::vector<Color>& open) {
    // With no colour open, a closing tag fails both tests and stays in the text as written.
    if (text.starts_with(kClosingTag) && !open.empty()) {
        open.pop_back();
        text.remove_prefix(kClosingTag.size());
        return true;
    }
    if (!text.starts_with(kOpeningTag)) return false;
    const size_t end = text.find('>');
    const auto color =
        end == text.npos ? std::nullopt : ReadColor(text.substr(kOpeningTag.size(), end - kOpeningTag.size()));
    if (!color) return false;
    open.push_back(*color);
    text.remove_prefix(end + 1);
    return true;
}

// Takes a word tag off the front of `text`, if one is there.
bool PopWordTag(std::string_view& text, bool& inWord) {
    for (const auto& [tag, opens] : {std::pair{kWordTag, true}, std::pair{kWordEndTag, false}}) {
        if (!text.starts_with(tag)) continue;
        inWord = opens;
        text.remove_prefix(tag.size());
        return true;
    }
    return false;
}

bool IsClosingMark(char32_t code) { return kNeverFirst.find(code) != kNeverFirst.npos; }

bool MayBreakBetween(const StyledCharacter& before, const StyledCharacter& after) {
    if (after.joined || IsClosingMark(after.code) || kNeverLast.find(before.code) != kNeverLast.npos) return false;
    return before.code == ' ' || before.code >= kFirstIdeographic || after.code >= kFirstIdeographic;
}

size_t LineEnd(std::span<const StyledCharacter> text, size_t begin, float maxWidth) {
    size_t lastBreak = begin;
    float width = 0;
    for (size_t i = begin; i < text.size(); ++i) {
        if (text[i].code == '\n') return i;
        // Noted before the width test, so that the gap just before the overflowing character
        // counts. With advances of 1 and a width of 3, "ab cd" overflows at c and ends at index 3,
        // after the space.
        if (i > begin && MayBreakBetween(text[i - 1], text[i])) lastBreak = i;
        const bool fitBefore = width <= maxWidth + kWidthTolerance;
        width += text[i].advance;
        // The first character is accepted whatever its width, so a narrow box cannot stall
        // BreakLines. Spaces may run past the edge.
        if (width <= maxWidth + kWidthTolerance || i == begin || text[i].code == ' ') continue;
        // A mark hangs if it is the first to overflow and does not follow another mark. A second
        // mark fails this and sends the line back to lastBreak.
        const bool hangs = fitBefore && IsClosingMark(text[i].code) && !IsClosingMark(text[i - 1].code);
        if (!hangs) return lastBreak > begin ? lastBreak : i;
    }
    return text.size();
}

float TrimmedWidth(std::span<const StyledCharacter> line) {
    while (!line.empty() && line.back().code == ' ') line = line.first(line.size() - 1);
    float width = 0;
    for (const StyledCharacter& character : line) width += character.advance;
    return width;
}

}  // namespace

std::vector<StyledCharacter> StyleText(std::string_view text, bool tags, Font& font) {
    std::vector<StyledCharacter> characters;
    std::vector<Color> open;
    bool inWord = false;
    bool wordStarted = false;  // a character of the current marked word is out already
    while (!text.empty()) {
        if (tags && PopWordTag(text, inWord)) {
            wordStarted = false;
            continue;
        }
        if (tags && PopTag(text, open)) continue;
        const char32_t code = PopCodePoint(text);
        if (code == '\r') continue;
        characters.push_back({code, code == '\n' ? 0 : font.Advance(code)});
        if (!open.empty()) characters.back().color = open.back();
        // The first character of a marked word stays unjoined, so a line may still start with the
        // word.
        characters.back().joined = inWord && wordStarted;
        wordStarted = inWord;
    }
    return characters;
}

std::vector<TextLine> BreakLines(std::span<const StyledCharacter> text, float maxWidth) {
    std::vector<TextLine> lines;
    // Empty text gives one empty line, and a line feed at the very end gives an empty last line.
    for (size_t begin = 0;;) {
        const size_t end = LineEnd(text, begin, maxWidth);
        lines.push_back({begin, end, TrimmedWidth(text.subspan(begin, end - begin))});
        if (end == text.size()) return lines;
        begin = text[end].code == '\n' ? end + 1 : end;
    }
}

}  // namespace rr
