#pragma once

#include "engine/canvas/widgets/text.h"

namespace rr {

// Shows how many frames the last second of game time had, not counting the one that refreshes the label.
class FPSConsole : public Part {
public:
    Required<Text> fpsText;
    RR_FIELDS(fpsText)

private:
    void OnUpdate() override;

    int frameInSecond_ = 0;
    float time_ = 0;  // seconds since the label was refreshed
};

}  // namespace rr
