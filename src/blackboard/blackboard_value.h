// The eight types that a variable can have, and how the tables write them.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

using BlackboardValue = std::variant<bool, int32_t, float, Vec2, Vec3, Vec4, FixedText128, Entity>;

template <class T>
concept BlackboardType = std::constructible_from<BlackboardValue, std::in_place_type_t<T>>;

// Nothing for a type other than "bool", "int", "float", "Vector2", "Vector3", "Vector4", "string" and "Entity". A bool
// is an integer above 0, a vector reads "1.5/0/-2" and an entity "Entity(12:3)"; what does not read gives zero.
std::optional<BlackboardValue> TextToValue(std::string_view type, std::string_view text);

std::string ObjectValueToText(const BlackboardValue& value);

}  // namespace rr
