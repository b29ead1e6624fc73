// Plays a sheet of frames on the RawImage of its object.
#pragma once

#include "engine/canvas/widgets/image.h"

namespace rr {

enum class AnimationWrap { Once, Loop, Clamp };
RR_ENUM(AnimationWrap, Once, Loop, Clamp)

class RawImageFrameAnimation final : public Part {
public:
    int col = 1;
    int row = 1;
    int startFrame = 0;
    int endFrame = 0;
    float duration = 1;                            // seconds
    AnimationWrap wrapType = AnimationWrap::Once;  // Once disables the part at the end
    AssetRef<Material> sharedMaterial;             // it plays on a copy of this
    bool mask = false;                             // drawn inside a mask
    RR_FIELDS(col, row, startFrame, endFrame, duration, wrapType, sharedMaterial, mask)

private:
    void OnCreate() override { rawImage_ = Object().Get<RawImage>(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Wrap();

    Handle<RawImage> rawImage_;
    bool hasRun_ = false;
    std::shared_ptr<Material> material_;  // its own copy
    float currentTime_ = 0;
    float lastTime_ = 0;  // what the material was last told
};

}  // namespace rr
