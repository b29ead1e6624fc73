// Keyframes that move a drawing's named groups. A motion names no drawing, so many characters can share one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/bake/svg_document.h"
#include "engine/io/json_fields.h"
#include "presentation/animation/animation_wrap_type.h"

namespace rr {

// Values spread evenly over a motion. One is held, two are joined by a straight line, and more are eased into each
// other. In JSON a list, or a number for one.
struct Keys {
    std::vector<float> values;

    // `t` is in [0, 1]. Without values the answer is `rest`.
    float At(float t, float rest) const;
    void ReadJson(const Json& json, JsonReader& reader);
};

// The fields mean what GroupPose's do.
struct GroupMotion {
    Keys x, y, turn, scale, scaleX, scaleY, opacity;
    RR_FIELDS(x, y, turn, scale, scaleX, scaleY, opacity)
};

struct Motion {
    float seconds = 0;
    AnimationWrapType wrap = AnimationWrapType::Loop;
    std::map<std::string, GroupMotion> groups;
    RR_FIELDS(seconds, wrap, groups)

    // The pose of each frame. A loop leaves out its end, which is its start again. Throws DataError when `seconds`
    // is out of range.
    std::vector<Pose> Frames(float frameRate) const;
};

}  // namespace rr
