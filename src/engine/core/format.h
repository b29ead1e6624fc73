// Fills patterns that come from tables at run time: FormatPattern("Lv.{0} costs {1:N0}", level, price).
//
//   {0}      any argument, in any order and any number of times; a float in its shortest exact form
//   {0:D2}   an integer with at least two digits
//   {0:F1}   one decimal, halves rounded away from zero
//   {0:N0}   as F, with thousands separated by commas
//   {0:G}    a float to 7 significant digits (a double to 15), in scientific notation from 1E+07 and below 1E-04
//   {{ }}    a brace
//
// The result is the same under every locale. A placeholder that is malformed or has no argument stays as written, so a
// mistake in a table shows on screen and stops nothing.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace rr {

// A number, an enum (as its number), a bool ("True", "False") or a text, which it does not own.
struct PatternArgument {
    template <class T>
    PatternArgument(const T& argument) {
        if constexpr (std::same_as<T, bool>) {
            value = std::string_view(argument ? "True" : "False");
        } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
            value = static_cast<int64_t>(argument);
        } else if constexpr (std::floating_point<T>) {
            value = argument;
        } else {
            value = std::string_view(argument);
        }
    }

    std::variant<int64_t, float, double, std::string_view> value;
};

std::string FormatPatternList(std::string_view pattern, std::span<const PatternArgument> arguments);

template <class... Arguments>
std::string FormatPattern(std::string_view pattern, const Arguments&... arguments) {
    return FormatPatternList(pattern, std::array<PatternArgument, sizeof...(Arguments)>{arguments...});
}

// One number in one style: FormatNumber(1500, "N0") is "1,500". An unknown style counts as none.
std::string FormatNumber(PatternArgument number, std::string_view style = {});

}  // namespace rr
