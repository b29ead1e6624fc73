/*
 * Builds quaternions from angles and directions and reads angles back from them. Headings and
 * Euler angles go through FullTurnDegrees, so -90 comes out as 270. Inputs without a direction
 * give a fixed result instead of NaN.
 */
#include "engine/math/rotation.h"

namespace rr {
namespace {

// Closer to the vertical than this, yaw and roll turn about one axis and cannot be told apart.
constexpr float kGimbalLockCosine = 1e-4f;

float FullTurnDegrees(float radians) { return Repeat(radians * kRadToDeg, 360); }

}  // namespace

Quat AngleAxis(float degrees, Vec3 axis) {
    if (!(LengthSq(axis) > kMinNormal)) return kNoRotation;
    return glm::angleAxis(degrees * kDegToRad, NormalizeSafe(axis));
}

Quat YawRadians(float radians) { return {std::cos(radians / 2), 0, std::sin(radians / 2), 0}; }

float YawOf(Vec3 direction) {
    if (direction.x == 0 && direction.z == 0) return 0;
    return FullTurnDegrees(std::atan2(direction.x, direction.z));
}

float YawOf(Quat rotation) { return ToEuler(rotation).y; }

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = NormalizeSafe(forward);
    if (z == Vec3(0)) return kNoRotation;

    // Stands in when `forward` is parallel to `up`; kRight covers a `forward` that is vertical as
    // well.
    const Vec3 anySide = NormalizeSafe(glm::cross(kUp, z), kRight);
    const Vec3 x = NormalizeSafe(glm::cross(up, z), anySide);
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    const Vec3 right = axes[0];
    const Vec3 up = axes[1];
    const Vec3 forward = axes[2];

    const float pitchCosine = glm::length(ToGround(forward));
    const float pitch = FullTurnDegrees(std::atan2(-forward.y, pitchCosine));
    // With roll taken as 0, the right axis is (cos yaw, 0, -sin yaw), so the whole turn is read
    // from it as yaw.
    if (pitchCosine < kGimbalLockCosine) return {pitch, FullTurnDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, YawOf(forward), FullTurnDegrees(std::atan2(right.y, up.y))};
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, t)); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float degrees = AngleBetween(from, to);
    // The test for 0 keeps a negative maxDegrees from dividing by zero.
    return degrees <= maxDegrees || degrees == 0 ? to : Slerp(from, to, maxDegrees / degrees);
}

float AngleBetween(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // A quaternion and its negative are the same rotation, so abs(w) picks the shorter turn.
    return 2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

}  // namespace rr
