// Turns raw pointer input into gestures: presses, clicks, holding still, drags and pinches. Attach one and subscribe.
// Positions are screen pixels, times are seconds of real time, and `index` is the finger's slot or the mouse button.
#pragma once

#include <array>
#include <memory>

#include "app/nodes/logic_node.h"
#include "engine/core/signal.h"
#include "engine/math/vector.h"

namespace rr {

class InputHandler;

class InputManager final : public LogicNode {
public:
    enum class Device { Touch, Mouse };

    enum class CannotFlag {
        CannotAllInput,
        CannotClick,         // for its holders to ask about; the gestures go on
        CannotExecptDrag,    // a pointer over the interface still drags
        CannotScaleGesture,  // two fingers are no pinch
        Count
    };

    explicit InputManager(Device device = Device::Touch);
    ~InputManager() override;

    static InputManager* Instance() { return instance_; }  // null while none is entered

    // A flag holds while any source, numbered from 0 to 31, claims it.
    void SetCannotFlag(CannotFlag flag, int source, bool cannot);
    bool IsCannotFlag(CannotFlag flag) const { return cannotFlags_[static_cast<size_t>(flag)] != 0; }

    // Takes the fingers that rest now as already holding still, so that they report no beginning.
    void SetHoverType();
    bool IsInLongPressState() const;

    float clickInterval = 0.01f;  // a press that lasts longer is holding still, and no click

    Signal<int, Vec2> onPointDown;
    Signal<int, Vec2, float> onPointUp;  // with the time it was held, as below
    Signal<int, Vec2, int> onClick;      // with the number of taps
    Signal<int, Vec2> onStationaryBegin;
    Signal<int, Vec2, float> onStationary;
    Signal<int, Vec2, float> onStationaryEnd;
    Signal<int, Vec2, Vec2> onDragBegin;  // with where it started
    Signal<int, Vec2, Vec2> onDragMove;   // with the way from there
    Signal<int, Vec2> onDragEnd;
    Signal<> onWheelBegin;
    Signal<float> onWheel;
    Signal<> onWheelEnd;
    Signal<int, Vec2> onPointUIDown;
    Signal<int, Vec2, float> onPointUIUp;

private:
    void OnEnter() override { instance_ = this; }
    void OnUpdate() override;
    void OnExit() override { instance_ = nullptr; }

    static inline InputManager* instance_ = nullptr;

    std::array<uint32_t, static_cast<size_t>(CannotFlag::Count)> cannotFlags_{};
    std::unique_ptr<InputHandler> inputHandler_;
};

}  // namespace rr
