// Building affine matrices and taking them apart.
#pragma once

#include "engine/math/rotation.h"

namespace rr {

// Scales, then rotates, then translates.
inline Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

inline Mat4 Trs(Vec3 position, Quat rotation, float scale = 1) { return Trs(position, rotation, Vec3(scale)); }

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) { return Vec3(matrix * Vec4(vector, 0)); }

// With the perspective divide, for projection matrices and their inverses.
inline Vec3 ProjectPoint(const Mat4& matrix, Vec3 point) {
    const Vec4 projected = matrix * Vec4(point, 1);
    return projected.w == 0 ? Vec3(0) : Vec3(projected) / projected.w;
}

inline Vec3 PositionOf(const Mat4& matrix) { return Vec3(matrix[3]); }
inline Quat RotationOf(const Mat4& matrix) { return LookRotation(Vec3(matrix[2]), Vec3(matrix[1])); }

// A mirroring shows as a negative x.
inline Vec3 ScaleOf(const Mat4& matrix) {
    const glm::mat3 axes(matrix);
    const float mirror = glm::determinant(axes) < 0 ? -1.0f : 1.0f;
    return {mirror * glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
}

}  // namespace rr
