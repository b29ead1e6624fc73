#pragma once

#include <optional>

namespace rr {

// Zooms the level's view. A pinch pushes it and lets it coast, and outside its range a spring pulls it back.
class CameraZoom {
public:
    // Once a frame: the pixels between two fingers, or nothing when there are fewer. Closing them widens the view.
    void TrackPinch(std::optional<float> fingerDistance);
    bool IsPinching() const { return lastDistance_.has_value(); }

    // The orthographic size one frame later.
    float Step(float size, float minSize, float maxSize, float deltaTime);

private:
    std::optional<float> lastDistance_;
    float scrollForce_ = 0;  // world units per frame
};

}  // namespace rr
