// A scene with a canvas, run frame by frame without a window.
#pragma once

#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/inspection.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene.h"

namespace rr {

// Compares in window pixels with y pointing up. The distances of the two corners are added, so
// together they may be off by less than 0.05.
MATCHER_P4(Spans, left, bottom, right, top, "") {
    const std::optional<Rect> rect = arg;
    // A hidden widget has no rectangle and matches no span; tests for hiding check the optional
    // itself.
    if (!rect) return false;
    *result_listener << "spanning " << rect->min.x << ", " << rect->min.y << " to " << rect->max.x << ", "
                     << rect->max.y;
    return glm::distance(rect->min, Vec2(left, bottom)) + glm::distance(rect->max, Vec2(right, top)) < 0.05f;
}

// Owns the input, the canvases and the scene, and plays the part of the main loop for them, so a
// test decides when each frame happens.
class CanvasFixture : public testing::Test {
protected:
    // At this size one canvas unit is one pixel, so the numbers in a layout can be compared
    // directly with rectangles on screen.
    CanvasFixture() { scene.SetViewport({1920, 1080}); }
    // The clock is shared by the whole process; without the reset the next test would start at
    // this one's time.
    ~CanvasFixture() override { Time::Reset(); }

    // `members` are those of the canvas object.
    void Show(const std::string& members, const AssetResolver& assets = {}) {
        // The members are pasted into a JSON object after a comma, so they can't be empty or end
        // in a comma themselves.
        root = &ObjectTemplate::Decode(R"({"Canvas": {}, )" + members + "}", assets)->Instantiate();
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Sixty frames make a second, so Frames(15) moves an animation on by 0.25 s.
            Time::Advance(1.0 / 60);
            input.BeginFrame();
            // Input goes first and layout last, so what a handler changes is updated, removed if
            // destroyed, and laid out within the same frame.
            canvases.HandleInput(input);
            scene.Update();
            scene.DeleteDestroyed();
            canvases.Layout();
            canvases.Presented(Input::Now());
        }
    }

    // Each event gets a frame of its own, so its effects can be checked as soon as this returns.
    void Finger(FingerEvent::Kind kind, Vec2 position, int finger = 0) {
        input.Post(FingerEvent{kind, finger, position});
        Frames(1);
    }

    void Tap(Vec2 position) {
        Finger(FingerEvent::Kind::Down, position);
        Finger(FingerEvent::Kind::Up, position);
    }

    // The widget has to exist. To ask whether it does, call FindWidget, which gives null for a
    // name it can't find.
    SceneObject& Named(std::string_view name) const { return *Handle<SceneObject>(FindWidget(*root, name)); }
    std::optional<Rect> RectOfNamed(std::string_view name) const { return VisibleRect(Named(name)); }
    template <class T>
    T& The(std::string_view name) const {
        return *Handle<T>(Named(name).Get<T>());
    }

    Input input;
    CanvasSystem canvases;
    Scene scene;
    // Belongs to the scene, not to the fixture: null until Show, and not to be used once the
    // object has been destroyed.
    SceneObject* root = nullptr;
};

}  // namespace rr
