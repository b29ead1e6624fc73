/*
 * Entry makes the tips view model and the quest node before the screens' shared system, and raises
 * uiLoadSuccess last, once all three are there.
 */
#include "ui/framework/ui_manager.h"

#include "progress/quest_manager.h"
#include "ui/framework/ui_system.h"
#include "ui/widgets/popup_tips.h"

namespace rr {

void UIManager::OnEnter() {
    popupTipsViewModel = std::make_shared<UIPopupTipsViewModel>();
    AttachNode(std::make_shared<QuestManager>());
    UISystem::Initialize();
    uiLoadSuccess = true;
}

void UIManager::OnExit() {
    popupTipsViewModel.reset();
    UISystem::Uninitialize();
    DetachAllChildren();
}

}  // namespace rr
