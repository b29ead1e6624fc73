/*
 * Plays the sheet by feeding a clock to the material; no frame number is computed here. OnEnable
 * gives the image its own material and the grid, OnUpdate moves the clock on and passes it along,
 * Wrap handles the end, and OnDisable takes the material away. Without a RawImage on the object
 * the part does nothing.
 */
#include "ui/widgets/raw_image_frame_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/util/reach.h"
#include "engine/core/time.h"
#include "ui/widgets/image_ex.h"

namespace rr {
namespace {

constexpr float kEndMargin = 0.01f;  // seconds

// The tolerance is a millionth of the larger value, so about 0.00001 at 10 seconds, with a tiny
// floor for values near zero.
bool Differ(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) > tolerance;
}

}  // namespace

RR_REGISTER_PART(RawImageFrameAnimation);

void RawImageFrameAnimation::OnEnable() {
    if (!rawImage_) return;
    // Copying keeps the clock of one image from driving others that use the same sharedMaterial.
    // Without one, the image's present material is used as it is.
    if (sharedMaterial && !material_) {
        material_ = std::make_shared<Material>(*sharedMaterial);
        material_->properties.Set(kAnimSizeProperty, Vec4(col, row, 0, 0));
        rawImage_->material = material_;
        material_->properties.Set(kStencilCompProperty, mask ? 3.0f : 8.0f);
        material_->properties.Set(kStencilProperty, mask ? 1.0f : 0.0f);
        material_->properties.Set(kStencilOpProperty, 0.0f);
    }
    if (rawImage_->material) rawImage_->material->properties.Set(kAnimSizeProperty, Vec4(col, row, 0, 0));
}

void RawImageFrameAnimation::OnDisable() {
    if (rawImage_) rawImage_->material = {};
    material_.reset();
}

// The material hears of the clock only when it has moved.
void RawImageFrameAnimation::OnUpdate() {
    if (!rawImage_ || !rawImage_->material) return;
    if (!std::exchange(hasRun_, true)) MarkRan("widget", "RawImageFrameAnimation");
    currentTime_ += Time::Delta();
    if (currentTime_ >= duration - kEndMargin) Wrap();
    // Wrap may have disabled the part, and OnDisable empties the image's material, so it is tested
    // again.
    if (rawImage_->material && Differ(currentTime_, lastTime_)) {
        rawImage_->material->properties.Set(kAnimTimeAndLenProperty,
                                            Vec4(currentTime_, duration, startFrame, endFrame));
    }
    lastTime_ = currentTime_;
}

void RawImageFrameAnimation::Wrap() {
    // Clamp steps back by the margin; the others restart at 0 and drop any overshoot. Once is
    // reset before it is disabled, so enabling it again plays from the start.
    currentTime_ = wrapType == AnimationWrap::Clamp ? currentTime_ - kEndMargin : 0;
    if (wrapType == AnimationWrap::Once) SetEnabled(false);
}

}  // namespace rr
