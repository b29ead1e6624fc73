#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "presentation/animation/frame_animation.h"

namespace rr {

// A flipbook that knows its clips, so that no template has to count frames. Baked from a ".clips.json" file.
struct FrameSheet : Flipbook {
    float frameRate = 0;
    std::vector<FrameAnimationClip> clips;
    RR_FIELDS(frames, frameRate, clips)
};

}  // namespace rr
