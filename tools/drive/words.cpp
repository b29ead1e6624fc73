/*
 * Takes a script line apart from the front by shrinking one view of what is left. That view is
 * kept trimmed, so empty means the end. Words returned by Next point into the caller's line, which
 * must outlive them; Rest returns a copy.
 */
#include "drive/words.h"

#include "drive/driver.h"
#include "engine/core/number_reader.h"

namespace rr {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

Words::Words(std::string_view line) : rest_(Trimmed(line)) {}

// Reads from a copy, so the word is still there for the next call.
bool Words::NextIsNumber() const { return !AtEnd() && ReadFloat(Words(*this).Next()).has_value(); }

std::string_view Words::Next() {
    if (AtEnd()) throw DriveError("a word is missing");
    // For the last word the search gives npos, and substr then takes everything.
    const std::string_view word = rest_.substr(0, rest_.find_first_of(kBlanks));
    rest_ = Trimmed(rest_.substr(word.size()));
    return word;
}

float Words::NextNumber() {
    const std::string_view word = Next();
    const std::optional<float> number = ReadFloat(word);
    if (!number) throw DriveError(fmt::format("{} is not a number", word));
    return *number;
}

int Words::NextCount() {
    const std::string_view word = Next();
    const std::optional<int> count = ReadInt(word);
    if (!count || *count < 0) throw DriveError(fmt::format("{} is not a count", word));
    return *count;
}

Vec2 Words::NextPoint() {
    const float x = NextNumber();
    return {x, NextNumber()};
}

std::string Words::Rest() {
    if (AtEnd()) throw DriveError("a text is missing");
    const std::string_view text = std::exchange(rest_, {});
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    const bool quoted = text.size() >= 2 && text.starts_with('"') && text.ends_with('"');
    return std::string(quoted ? text.substr(1, text.size() - 2) : text);
}

}  // namespace rr
