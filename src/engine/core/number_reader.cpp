/*
 * Each reader trims the text to a bare number, then lets from_chars parse it and accepts the
 * result only if nothing is left over. ReadFloat also removes group commas in between.
 */
#include "engine/core/number_reader.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace rr {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text as from_chars takes it, without white space or a plus sign; empty when it does not start as a number does.
std::string_view BareNumber(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == text.npos) return {};
    text = text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);

    const size_t signLength = text[0] == '+' || text[0] == '-' ? 1 : 0;
    // A lone sign, "+-5", "inf" and "nan" stop here, as a digit or a point must follow the
    // optional sign.
    if (signLength == text.size() || !(IsDigit(text[signLength]) || text[signLength] == '.')) return {};
    return text[0] == '+' ? text.substr(1) : text;
}

template <class Number>
std::optional<Number> ReadWhole(std::string_view text) {
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Only commas before the point or exponent go: "-1,250.5e2" becomes "-1250.5e2", while "1.5,0"
// keeps its comma and is then refused by ReadWhole.
std::string WithoutGroupCommas(std::string_view number) {
    std::string text(number);
    const auto wholeEnd = text.begin() + std::min(text.find_first_of(".eE"), text.size());
    text.erase(std::remove(text.begin(), wholeEnd, ','), wholeEnd);
    return text;
}

}  // namespace

std::optional<int32_t> ReadInt(std::string_view text) { return ReadWhole<int32_t>(BareNumber(text)); }

std::optional<int64_t> ReadLong(std::string_view text) { return ReadWhole<int64_t>(BareNumber(text)); }

std::optional<float> ReadFloat(std::string_view text) { return ReadWhole<float>(WithoutGroupCommas(BareNumber(text))); }

}  // namespace rr
