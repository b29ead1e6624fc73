// Rounding, conversion and integer arithmetic that are defined for every input, since tables and blackboards can hold
// any value.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace rr {

// 0.5 gives 0; 1.5 and 2.5 give 2. The game never leaves the default rounding mode.
template <std::floating_point F>
F RoundHalfEven(F value) {
    return std::nearbyint(value);
}

// Truncates toward zero. A value out of range gives the nearest limit and NaN gives 0.
template <std::signed_integral I = int32_t>
constexpr I ToInt(double value) {
    using Limits = std::numeric_limits<I>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<I>(value);
}

// Truncates toward zero and keeps the low 32 bits, so -1 gives 0xFFFFFFFF.
constexpr uint32_t ToUInt(double value) { return static_cast<uint32_t>(ToInt<int64_t>(value)); }

inline int32_t RoundToInt(double value) { return ToInt(RoundHalfEven(value)); }
inline int32_t FloorToInt(double value) { return ToInt(std::floor(value)); }
inline int32_t CeilToInt(double value) { return ToInt(std::ceil(value)); }

// Tables and attributes hold fractions as thousandths.
constexpr float FromThousandths(int32_t value) { return static_cast<float>(value) * 0.001f; }
inline int32_t RoundToThousandths(float value) { return RoundToInt(value * 1000.0f); }

constexpr int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(int64_t{a} + b); }
constexpr int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(int64_t{a} - b); }
constexpr int32_t WrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(int64_t{a} * b); }
constexpr int32_t WrapNegate(int32_t a) { return WrapSub(0, a); }
// Both give 0 for a divisor of 0.
constexpr int32_t WrapDiv(int32_t a, int32_t b) { return b == 0 ? 0 : static_cast<int32_t>(int64_t{a} / b); }
constexpr int32_t WrapMod(int32_t a, int32_t b) { return b == 0 ? 0 : static_cast<int32_t>(int64_t{a} % b); }

}  // namespace rr
