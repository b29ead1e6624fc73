#pragma once

namespace rr {

// The height after a time t is the start height + v0 t - g t^2 / 2.
struct ParabolaArc {
    float g = 0;
    float v0 = 0;
};

// The throw that peaks `h` above the higher of its two ends and lands after `t` seconds.
ParabolaArc GetGAndV0(float startPosY, float targetPosY, float h, float t);

}  // namespace rr
