/*
 * Fills numbered placeholders and writes numbers in a chosen style without consulting the locale.
 * FormatPatternList scans the pattern and hands what stands between braces to FillPlaceholder,
 * which picks the argument and calls FormatNumber. That visits the variant: text is copied, while
 * a number becomes a Decimal that ApplyStyle rounds, pads or groups as digits. Floats in G style
 * take their own path through WriteGeneral.
 */
#include "engine/core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/number_reader.h"

namespace rr {
namespace {

constexpr int kDefaultDecimals = 2;
constexpr int kMaxDigits = 99;

// A number as decimal digits. Rounding works on these, so that 0.35f rounds as the 0.35 a designer typed.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

template <class Number>
Decimal ToDecimal(Number number) {
    std::array<char, 400> buffer;  // the longest double, written out in full
    char* end = nullptr;
    if constexpr (std::integral<Number>) {
        end = std::to_chars(buffer.begin(), buffer.end(), number).ptr;
    } else {
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // value.
        end = std::to_chars(buffer.begin(), buffer.end(), number, std::chars_format::fixed).ptr;
    }
    const bool negative = buffer[0] == '-';
    char* const point = std::find(buffer.data(), end, '.');
    // `negative` counts as 1 here and skips the sign. Without a point the fraction is empty.
    return {negative, {buffer.data() + negative, point}, {point == end ? end : point + 1, end}};
}

// Returns whether the carry ran off the front.
bool Increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return false;
        }
        *digit = '0';
    }
    return true;
}

void RoundTo(Decimal& number, size_t decimals) {
    // The deciding digit is read before resize cuts it off.
    const bool up = number.fraction.size() > decimals && number.fraction[decimals] >= '5';
    number.fraction.resize(decimals, '0');
    // The carry runs from fraction to whole: 9.96 to one decimal turns "9" into "0" twice, then
    // gains a 1 and gives 10.0. With no decimals the fraction is empty, and Increment reports a
    // carry at once, so 2.5 becomes 3.
    if (up && Increment(number.fraction) && Increment(number.whole)) number.whole.insert(0, 1, '1');
}

void GroupThousands(std::string& digits) {
    // Works from the right, so an insertion does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (size_t end = digits.size(); end > 3; end -= 3) digits.insert(end - 3, 1, ',');
}

void ApplyStyle(Decimal& number, std::string_view style) {
    if (style.empty()) return;
    const auto digits =
        style.size() == 1 ? (style == "D" || style == "d" ? 0 : kDefaultDecimals) : ReadInt(style.substr(1));
    // A count that is unreadable or out of range leaves the number in its shortest form, as does
    // an unknown letter below.
    if (!digits || *digits < 0 || *digits > kMaxDigits) return;

    switch (style[0]) {
        case 'D':
        case 'd':
            // Pads the whole part and leaves any fraction as it is.
            if (number.whole.size() < *digits) number.whole.insert(0, *digits - number.whole.size(), '0');
            break;
        case 'F':
        case 'f': RoundTo(number, *digits); break;
        case 'N':
        case 'n':
            RoundTo(number, *digits);
            GroupThousands(number.whole);
            break;
    }
}

std::string Write(std::string_view text, std::string_view) { return std::string(text); }

// To `precision` significant digits, in scientific notation once the exponent reaches `precision` or falls below -4:
// 1E+08, 2.5E+08, 0.0001, 1E-05.
template <std::floating_point Number>
std::string WriteGeneral(Number value, int precision) {
    // Zero has to leave early, since stripping its trailing zeroes below would leave no digits.
    if (value == 0) return "0";
    std::array<char, 64> buffer;
    const char* end =
        std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::scientific, precision - 1).ptr;
    const std::string_view written(buffer.data(), end);
    const bool negative = written[0] == '-';
    const size_t e = written.find('e');
    std::string digits;
    for (const char c : written.substr(negative, e - negative)) {
        if (c != '.') digits += c;
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    // The plus sign is skipped before reading, while a minus stays. 250000000 at precision 7 gives
    // the digits "25" and exponent 8, and so 2.5E+08.
    const int exponent = ReadInt(written.substr(e + (written[e + 1] == '+' ? 2 : 1))).value_or(0);

    std::string text = negative ? "-" : "";
    if (exponent >= precision || exponent < -4) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += '.' + digits.substr(1);
        const std::string power = std::to_string(std::abs(exponent));
        return text + (exponent < 0 ? "E-" : "E+") + std::string(power.size() < 2 ? 1 : 0, '0') + power;
    }
    // 0.00025 has the digits "25" and exponent -4, so three zeroes go between the point and the
    // digits.
    if (exponent < 0) return text + "0." + std::string(-exponent - 1, '0') + digits;
    // Too few digits to reach the units place: 1200 has "12" and exponent 3, so two zeroes are
    // added.
    if (digits.size() <= static_cast<size_t>(exponent) + 1) {
        return text + digits + std::string(exponent + 1 - digits.size(), '0');
    }
    return text + digits.substr(0, exponent + 1) + '.' + digits.substr(exponent + 1);
}

template <class Number>
std::string Write(Number value, std::string_view style) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if constexpr (std::floating_point<Number>) {
        if (style.starts_with('G') || style.starts_with('g')) {
            const auto digits = style.size() == 1 ? 0 : ReadInt(style.substr(1));
            if (digits && *digits >= 0 && *digits <= kMaxDigits) {
                // G alone and G0 both mean the default count for the type.
                return WriteGeneral(value, *digits > 0 ? *digits : std::same_as<Number, float> ? 7 : 15);
            }
        }
    }

    Decimal number = ToDecimal(value);
    ApplyStyle(number, style);
    const std::string text = number.fraction.empty() ? number.whole : number.whole + '.' + number.fraction;
    const bool showsZero = text.find_first_of("123456789") == text.npos;
    // The sign goes when rounding leaves nothing but zeroes: -0.04 with F1 is 0.0.
    return number.negative && !showsZero ? '-' + text : text;
}

// `inside` is what stands between the braces.
std::optional<std::string> FillPlaceholder(std::string_view inside, std::span<const PatternArgument> arguments) {
    const size_t colon = inside.find(':');
    const auto index = ReadInt(inside.substr(0, colon));
    // A null answer tells FormatPatternList to leave the placeholder as written.
    if (!index || *index < 0 || *index >= arguments.size()) return std::nullopt;
    return FormatNumber(arguments[*index], colon == inside.npos ? "" : inside.substr(colon + 1));
}

}  // namespace

std::string FormatNumber(PatternArgument number, std::string_view style) {
    return std::visit([style](auto value) { return Write(value, style); }, number.value);
}

std::string FormatPatternList(std::string_view pattern, std::span<const PatternArgument> arguments) {
    std::string result;
    while (!pattern.empty()) {
        // Doubled braces are tested first, so "{{0}}" comes out as {0} and is not filled.
        const bool escaped = pattern.starts_with("{{") || pattern.starts_with("}}");
        const size_t close = pattern[0] == '{' && !escaped ? pattern.find('}') : pattern.npos;
        const auto filled =
            close == pattern.npos ? std::nullopt : FillPlaceholder(pattern.substr(1, close - 1), arguments);
        if (filled) {
            // Inserted text is not scanned again, so braces inside an argument stay as they are.
            result += *filled;
            pattern.remove_prefix(close + 1);
        } else {
            // When filling fails, one character is copied and the scan resumes right after it, so
            // a later placeholder can still be filled.
            result += pattern[0];
            pattern.remove_prefix(escaped ? 2 : 1);
        }
    }
    return result;
}

}  // namespace rr
