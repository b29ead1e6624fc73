// Arithmetic on single floats. Conversions to integers are in integer.h.
#pragma once

#include <cmath>
#include <limits>

namespace rr {

inline constexpr float kPi = 3.14159274f;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();  // for "equal within" and parallel tests
inline constexpr float kMinNormal = std::numeric_limits<float>::min();  // squared lengths up to this have no direction
inline constexpr float kFloatMax = std::numeric_limits<float>::max();

// Unlike std::clamp, defined for crossed bounds, which table data may hold: `low` wins.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    const T capped = high < value ? high : value;
    return capped < low ? low : capped;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// For floats, vectors and colours. `t` is not clamped.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

// Where `value` lies between the two, in [0, 1]; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

// Never overshoots.
inline float MoveTowards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return to > from ? from + maxStep : from - maxStep;
}

// Wraps into [0, length), also from below; 0 for a length that is not positive.
inline float Repeat(float value, float length) {
    if (!(length > 0)) return 0;
    const float remainder = std::fmod(value, length);
    const float wrapped = remainder < 0 ? remainder + length : remainder;
    return wrapped < length ? wrapped : 0;
}

// Rises from 0 to `length` and falls back, over and over.
inline float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

// The shortest turn in degrees, in (-180, 180].
inline float DeltaAngle(float fromDegrees, float toDegrees) {
    const float turn = Repeat(toDegrees - fromDegrees, 360);
    return turn > 180 ? turn - 360 : turn;
}

}  // namespace rr
