/*
 * Picks a touch or a mouse handler at construction and hands updates and long-press questions on
 * to it; the blocking flags stay here, one bit mask for each.
 */
#include "level/control/gestures/input_manager.h"

#include "level/control/gestures/input_handlers.h"

namespace rr {

InputManager::InputManager(Device device) : LogicNode("InputManager") {
    if (device == Device::Touch) {
        inputHandler_ = std::make_unique<MobileInputHandler>(*this);
    } else {
        inputHandler_ = std::make_unique<ComputerInputHandler>(*this);
    }
}

InputManager::~InputManager() {
    // Another manager may have entered since, and its registration must survive.
    if (instance_ == this) instance_ = nullptr;
}

void InputManager::SetCannotFlag(CannotFlag flag, int source, bool cannot) {
    uint32_t& claims = cannotFlags_[static_cast<size_t>(flag)];
    // Source 3 claims bit 3, so a flag clears only when its last claimant lets go.
    const uint32_t claim = 1u << (static_cast<uint32_t>(source) % 32);
    claims = cannot ? claims | claim : claims & ~claim;
}

void InputManager::SetHoverType() { inputHandler_->SetLastTouchHoverType(); }

bool InputManager::IsInLongPressState() const { return inputHandler_->IsInLongPressState(); }

void InputManager::OnUpdate() { inputHandler_->OnUpdate(); }

}  // namespace rr
