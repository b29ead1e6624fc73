#include "skills/hits/hit_area.h"

#include "engine/math/geometry.h"

namespace rr {
namespace {

// In each of these, `offset` leads from the shape's anchor to the target.

bool HitCircle(Vec2 offset, float targetRadius, float radius) { return glm::length(offset) <= targetRadius + radius; }

bool HitFan(Vec2 offset, float targetRadius, Vec2 forward, float radius, int32_t halfAngle) {
    const float reach = targetRadius + radius;
    if (LengthSq(offset) > reach * reach) return false;
    if (halfAngle >= 180) return true;
    const auto cosine = static_cast<float>(std::cos(double{static_cast<float>(halfAngle) * kDegToRad}));
    return glm::dot(NormalizeSafe(offset), forward) >= cosine;
}

// The rectangle grows by the target's radius on every side, with square corners.
bool HitRect(Vec2 offset, float targetRadius, Vec2 forward, float width, float length) {
    const float ahead = glm::dot(offset, forward);
    return std::abs(Cross(offset, forward)) <= targetRadius + width / 2 && ahead >= -targetRadius &&
           ahead <= targetRadius + length;
}

bool DynamicHitCircle(Vec2 offset, float targetRadius, Vec2 travel, float radius) {
    return HitRect(offset, targetRadius, NormalizeSafe(travel), 2 * radius, glm::length(travel));
}

}  // namespace

bool HitArea::Touches(Vec2 targetPosition, float targetRadius) const {
    const Vec2 offset = targetPosition - srcPosition;
    switch (shape) {
        case Hit_Shape::Fan: return HitFan(offset, targetRadius, srcForward, radius, halfAngle);
        case Hit_Shape::Rect: return HitRect(offset, targetRadius, srcForward, width, length);
        case Hit_Shape::Circle:
            return HitCircle(offset, targetRadius, radius) ||
                   (sweptFrom &&
                    DynamicHitCircle(targetPosition - *sweptFrom, targetRadius, srcPosition - *sweptFrom, radius));
    }
    return false;
}

float HitArea::Reach(float targetRadius) const {
    constexpr float kRoundingAllowance = 0.01f;
    const float margin = 2 * targetRadius + kRoundingAllowance;
    if (shape != Hit_Shape::Rect) {
        return std::abs(radius) + glm::distance(sweptFrom.value_or(srcPosition), srcPosition) + margin;
    }
    // A short facing stretches the rectangle, without limit for a source that points straight up.
    return (std::abs(width) / 2 + std::abs(length) + margin) / glm::length(srcForward);
}

}  // namespace rr
