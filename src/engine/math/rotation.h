// Rotations in a left-handed world with y up: a positive yaw turns +z toward +x, and Euler angles apply in the order
// z, x, y. Angles are degrees unless the name says otherwise.
#pragma once

#include "engine/math/geometry.h"

namespace rr {

inline constexpr Quat kNoRotation{1, 0, 0, 0};

inline Vec3 Forward(Quat rotation) { return rotation * kForward; }
inline Vec3 Right(Quat rotation) { return rotation * kRight; }
inline Vec3 Up(Quat rotation) { return rotation * kUp; }

// `axis` need not have unit length; without a direction it gives no rotation.
Quat AngleAxis(float degrees, Vec3 axis);

Quat YawRadians(float radians);
inline Quat Yaw(float degrees) { return YawRadians(degrees * kDegToRad); }

// The heading of a direction or a rotation, in [0, 360).
float YawOf(Vec3 direction);
float YawOf(Quat rotation);

// Points +z along `forward`, of any length, with +y as close to `up` as it can be. Zero gives no rotation.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

// The inverse of Euler(), each angle in [0, 360). Looking straight up or down, z is 0.
Vec3 ToEuler(Quat rotation);

// Both go the short way round. `t` is not clamped.
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// In [0, 180].
float AngleBetween(Quat a, Quat b);

}  // namespace rr
