// How InputManager reads fingers, and how it reads a mouse.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/input/input.h"
#include "level/control/gestures/input_manager.h"

namespace rr {

enum class InputHoverType { None, Stationary, Drag };

// The gestures of single pointers, which differ between the devices only in their rules.
class InputHandler {
public:
    virtual ~InputHandler() = default;

    virtual void OnUpdate() = 0;
    virtual void SetLastTouchHoverType() {}
    bool IsInLongPressState() const;

protected:
    struct Rules {
        size_t pointerCount;
        float clickRadius;       // pixels from a press to its release, and from one tap to the next
        float dragDistance;      // pixels beyond which a press is a drag
        float longPressSeconds;  // how long the long-press state lasts at most
        bool endsStationaryOverUI;
    };

    // A click that waits a moment for further taps.
    struct ClickChecker {
        double startTime;
        Vec2 clickPos;
        int clickCount;
    };

    struct Pointer {
        bool down = false;
        Vec2 startPos{0};
        double startTime = 0;
        double uiStartTime = 0;
        InputHoverType hoverType = InputHoverType::None;
        std::optional<ClickChecker> click;
    };

    // One pointer in this frame.
    struct Sample {
        int index;
        Vec2 position;
        bool overUI;
    };

    InputHandler(InputManager& manager, const Rules& rules);

    bool Cannot(InputManager::CannotFlag flag) const { return manager_.IsCannotFlag(flag); }
    bool MayDrag(bool overUI) const { return !overUI || Cannot(InputManager::CannotFlag::CannotExecptDrag); }

    void PressOnUI(const Sample& sample);
    void ReleaseOnUI(const Sample& sample);
    void Press(const Sample& sample);
    void Hold(const Sample& sample, bool moved);
    void Release(const Sample& sample);
    void ReportDueClicks(bool overUI);

    InputManager& manager_;
    std::vector<Pointer> pointers_;

private:
    void Drag(const Sample& sample);
    void HoldStill(const Sample& sample);
    void EndStationary(const Sample& sample, float held);
    void CountTap(const Sample& sample, Vec2 startPos);
    void ReportClick(int index, bool overUI);

    Rules rules_;
    double longPressEnd_ = 0;  // real time
};

class MobileInputHandler final : public InputHandler {
public:
    explicit MobileInputHandler(InputManager& manager);

    void OnUpdate() override;
    void SetLastTouchHoverType() override;

private:
    void Pinch(const Touch& first, const Touch& second);
    void EndPinch();
    void HandleTouch(int index, const Touch& touch);

    bool isInWheel_ = false;  // from a pinch until its last finger has lifted
    float lastDistance_ = 0;  // between the pinching fingers; 0 for no pinch
};

class ComputerInputHandler final : public InputHandler {
public:
    explicit ComputerInputHandler(InputManager& manager);

    void OnUpdate() override;

private:
    void HandleButtonOnUI(const Input& input, const Sample& sample);
    void HandleButton(const Input& input, const Sample& sample);
    // True in a frame in which the wheel turns.
    bool HandleWheel(float notches, bool overUI);

    int wheelTick_ = 0;  // frames until the wheel counts as resting
};

}  // namespace rr
