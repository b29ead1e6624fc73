#pragma once

#include <string_view>

namespace rr {

// Gives an enum's value a text for people to read:
//
//     template <>
//     inline constexpr EnumDescriptionAttribute kEnumDescription<Camp::Enemy>{"Attacks the train"};
struct EnumDescriptionAttribute {
    std::string_view description;

    constexpr std::string_view Description() const { return description; }
};

// Empty for a value that was given none.
template <auto Value>
inline constexpr EnumDescriptionAttribute kEnumDescription{};

}  // namespace rr
