#include "ui/widgets/raw_image_frame_animation.h"

#include "app/util/reach.h"
#include "engine/core/time.h"

namespace rr {
namespace {

constexpr float kEndMargin = 0.01f;  // seconds

}  // namespace

RR_REGISTER_PART(RawImageFrameAnimation);

void RawImageFrameAnimation::OnEnable() {
    if (!rawImage_) return;
    if (sharedMaterial) rawImage_->material = std::make_shared<Material>(*sharedMaterial);
    if (rawImage_->material) rawImage_->material->properties.Set(kAnimSizeProperty, Vec4(col, row, 0, 0));
}

void RawImageFrameAnimation::OnDisable() {
    if (rawImage_) rawImage_->material = {};
}

void RawImageFrameAnimation::OnUpdate() {
    if (!rawImage_ || !rawImage_->material) return;
    if (!std::exchange(hasRun_, true)) MarkRan("widget", "RawImageFrameAnimation");
    currentTime_ += Time::Delta();
    if (currentTime_ >= duration - kEndMargin) Wrap();
    if (!rawImage_->material) return;
    rawImage_->material->properties.Set(kAnimTimeAndLenProperty, Vec4(currentTime_, duration, startFrame, endFrame));
}

void RawImageFrameAnimation::Wrap() {
    currentTime_ = wrapType == AnimationWrap::Clamp ? currentTime_ - kEndMargin : 0;
    if (wrapType == AnimationWrap::Once) SetEnabled(false);
}

}  // namespace rr
