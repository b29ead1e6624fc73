#include "ui/framework/ui_manager.h"

#include "ui/framework/ui_system.h"

namespace rr {

void UIManager::OnEnter() {
    UISystem::Initialize();
    uiLoadSuccess = true;
}

void UIManager::OnExit() {
    UISystem::Uninitialize();
    DetachAllChildren();
}

}  // namespace rr
