// Runs the canvases of the current scene: pointer events at the start of a frame, layout and drawing at its end. None
// of it needs a GL context. The host has one; a test may simply declare one.
#pragma once

#include <vector>

#include "engine/canvas/pointer.h"
#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"

namespace rr {

class Canvas;
class DrawList;
class Font;
class Input;
struct Touch;

class CanvasSystem {
public:
    CanvasSystem();
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;
    ~CanvasSystem();

    // The one that was created last; null while there is none.
    static CanvasSystem* Current();

    void HandleInput(const Input& input);
    void Layout();
    void Draw(DrawList& list);
    // What was laid out last has reached the display, at that moment of Input::Now.
    void Presented(std::int64_t moment);
    // While the screen is still being put together, as when a stage loads behind it, the frames that reach the
    // display do not count as showing what is on them: a press made then was aimed at what the player saw before.
    void SetAssembling(bool assembling) { assembling_ = assembling; }

    // The frontmost object with a widget that takes hits at that point of the window.
    SceneObject* HitTest(Vec2 point) const;
    // The object that a press there would be sent to.
    SceneObject* PressTargetAt(Vec2 point) const;
    // From when the finger comes down on a widget until it is lifted, even if the widget has gone meanwhile.
    bool HoldsFinger(int fingerId) const;
    // The running outermost canvases, back to front.
    std::vector<Canvas*> Canvases() const;

    // A finger came down anywhere, on a widget or not. Emitted before any widget hears of it.
    Signal<const PointerEvent&> onPressBegan;

private:
    // One finger, from coming down on a widget to being lifted.
    struct Press {
        PointerEvent event;
        Handle<SceneObject> hit;
        Handle<SceneObject> pressed;  // null once a drag has taken over
        Handle<Part> dragger;
        bool inside = true;
        bool dragOffered = false;
    };

    void BeginPress(const Touch& touch);
    void MovePress(Press& press, Vec2 position);
    void EndPress(Press& press, bool canceled);
    void OfferDrag(Press& press);
    void TurnWheel(Vec2 position, float notches) const;

    CanvasSystem* replaced_;
    std::vector<Press> presses_;
    std::shared_ptr<Font> font_;  // keeps its glyphs from one screen to the next
    bool assembling_ = false;
};

// Whether a press at that point of the window would land on the interface instead of on the world behind it.
inline bool IsPointerUI(Vec2 point) { return CanvasSystem::Current() && CanvasSystem::Current()->HitTest(point); }

}  // namespace rr
