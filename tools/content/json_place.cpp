/*
 * Walks raw JSON text along a place such as "clips.Run", without building a tree, and turns the
 * offset it reaches into a line and column. FindJsonPlace peels one step at a time off the place,
 * and Enter moves a single forward-only cursor onto the value which that step names. The offset
 * after the last step that succeeded is the answer, so a failed step still leaves its parent's
 * position.
 */
#include "content/json_place.h"

#include <charconv>
#include <string>

namespace rr {
namespace {

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    size_t At() const { return at_; }
    // Tested with >= because a backslash at the very end of the text makes String step one past
    // it.
    bool Ended() const { return at_ >= text_.size(); }
    char Peek() {
        SkipBlanks();
        return Ended() ? '\0' : text_[at_];
    }
    bool Take(char wanted) {
        if (Peek() != wanted) return false;
        ++at_;
        return true;
    }

    // A string's contents, its escapes left as they are; the cursor stands on its opening quote.
    std::optional<std::string_view> String() {
        if (!Take('"')) return std::nullopt;
        const size_t start = at_;
        while (!Ended() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        if (Ended()) return std::nullopt;
        // The length uses at_ before the increment, which then takes the cursor past the closing
        // quote.
        return text_.substr(start, at_++ - start);
    }

    // Past one value of any kind.
    bool SkipValue() {
        const char first = Peek();
        if (first == '"') return String().has_value();
        if (first == '{' || first == '[') {
            const char last = first == '{' ? '}' : ']';
            ++at_;
            while (!Take(last)) {
                if (Ended()) return false;
                if (first == '{' && !(String() && Take(':'))) return false;
                if (!SkipValue()) return false;
                // The comma is optional here, so a trailing one before the closing bracket does no
                // harm.
                Take(',');
            }
            return true;
        }
        // A number or word runs up to a delimiter, and "/" is one so that a comment may follow
        // directly. Taking nothing counts as failure, which also keeps the loop above from
        // spinning in place.
        const size_t start = at_;
        while (!Ended() && std::string_view(",]} \t\r\n/").find(text_[at_]) == std::string_view::npos) ++at_;
        return at_ > start;
    }

private:
    void SkipBlanks() {
        while (!Ended()) {
            const std::string_view rest = text_.substr(at_);
            if (rest.starts_with("//")) {
                at_ = std::min(text_.size(), text_.find('\n', at_));
            } else if (rest.starts_with("/*")) {
                const size_t end = text_.find("*/", at_ + 2);
                at_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else if (std::string_view(" \t\r\n").find(rest.front()) != std::string_view::npos) {
                ++at_;
            } else {
                return;
            }
        }
    }

    std::string_view text_;
    size_t at_ = 0;
};

// Takes the first step off `place`: a member's name, or an item's index in brackets.
struct Step {
    std::string_view member;
    std::optional<size_t> index;
};

// Shortens the caller's view as it goes: "levelEvents[3].time" gives the member "levelEvents",
// then index 3, then the member "time".
std::optional<Step> TakeStep(std::string_view& place) {
    if (place.starts_with('[')) {
        const size_t end = place.find(']');
        size_t index = 0;
        if (end == std::string_view::npos ||
            std::from_chars(place.data() + 1, place.data() + end, index).ec != std::errc())
            return std::nullopt;
        place.remove_prefix(end + 1);
        if (place.starts_with('.')) place.remove_prefix(1);
        return Step{{}, index};
    }
    const size_t end = place.find_first_of(".[");
    const Step step{place.substr(0, end), std::nullopt};
    place.remove_prefix(end == std::string_view::npos ? place.size() : end);
    if (place.starts_with('.')) place.remove_prefix(1);
    return step;
}

// Stands the cursor on the value that the step names, within the one that it stands on.
bool Enter(Cursor& cursor, const Step& step) {
    // Index 2 in "[10, 20, 30]" skips two values, each with its comma, and stands on 30. Index 1
    // in "[10]" fails for want of a comma.
    if (step.index) {
        if (!cursor.Take('[')) return false;
        for (size_t i = 0; i < *step.index; ++i) {
            if (!cursor.SkipValue() || !cursor.Take(',')) return false;
        }
        return cursor.Peek() != ']';
    }
    if (!cursor.Take('{')) return false;
    while (cursor.Peek() == '"') {
        const auto name = cursor.String();
        if (!name || !cursor.Take(':')) return false;
        // Peek also moves over blanks and comments, so At is then the first character of the value
        // itself.
        if (*name == step.member) return cursor.Peek() != '\0';
        if (!cursor.SkipValue()) return false;
        cursor.Take(',');
    }
    return false;
}

TextPosition PositionOf(std::string_view text, size_t at) {
    TextPosition position;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++position.column;
        }
    }
    return position;
}

}  // namespace

std::optional<TextPosition> FindJsonPlace(std::string_view text, std::string_view place) {
    Cursor cursor(text);
    std::optional<size_t> found;
    while (!place.empty()) {
        const auto step = TakeStep(place);
        if (!step || !Enter(cursor, *step)) break;
        found = cursor.At();
    }
    if (!found) return std::nullopt;
    return PositionOf(text, *found);
}

}  // namespace rr
