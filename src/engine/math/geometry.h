// Directions and distances, in space and on the ground. A ground vector is a Vec2 whose y is world z.
#pragma once

#include "engine/math/scalar.h"
#include "engine/math/vector.h"

namespace rr {

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

template <glm::length_t N>
using Vec = glm::vec<N, float>;

template <glm::length_t N>
float LengthSq(Vec<N> v) {
    return glm::dot(v, v);
}

template <glm::length_t N>
float DistanceSq(Vec<N> a, Vec<N> b) {
    return LengthSq(b - a);
}

// The unit vector along `v`, or `fallback` when `v` has no direction.
template <glm::length_t N>
Vec<N> NormalizeSafe(Vec<N> v, Vec<N> fallback = Vec<N>(0)) {
    const float lengthSq = LengthSq(v);
    return lengthSq > kMinNormal ? v * (1 / std::sqrt(lengthSq)) : fallback;
}

template <glm::length_t N>
Vec<N> ClampLength(Vec<N> v, float maxLength) {
    return LengthSq(v) > maxLength * maxLength ? NormalizeSafe(v) * maxLength : v;
}

// Never overshoots.
template <glm::length_t N>
Vec<N> MoveTowards(Vec<N> from, Vec<N> to, float maxStep) {
    return glm::distance(from, to) <= maxStep ? to : from + NormalizeSafe(to - from) * maxStep;
}

// The unsigned angle in degrees, in [0, 180]; 0 when either has no direction.
template <glm::length_t N>
float AngleBetween(Vec<N> a, Vec<N> b) {
    const float lengths = std::sqrt(LengthSq(a) * LengthSq(b));
    return lengths > kMinNormal ? std::acos(Clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg : 0;
}

inline Vec2 ToGround(Vec3 v) { return {v.x, v.z}; }
inline Vec3 FromGround(Vec2 v, float y = 0) { return {v.x, y, v.y}; }
inline Vec3 FlattenY(Vec3 v, float y = 0) { return {v.x, y, v.z}; }
inline float GroundDistanceSq(Vec3 a, Vec3 b) { return DistanceSq(ToGround(a), ToGround(b)); }
inline float GroundDistance(Vec3 a, Vec3 b) { return std::sqrt(GroundDistanceSq(a, b)); }

// The level unit vector from one point to the other; zero when one is above the other.
inline Vec3 GroundDirection(Vec3 from, Vec3 to) { return NormalizeSafe(FlattenY(to - from)); }

// Positive when `b` lies counter-clockwise of `a`.
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Turns counter-clockwise as seen from above, which is against a positive yaw.
inline Vec2 Rotate(Vec2 v, float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

}  // namespace rr
