/*
 * Offers to revive one dead unit at once, directly or after an advertisement. Whoever shows the
 * screen fills fastReviveMsg first; both routes end in OnBtnReviveEvent, which dispatches that
 * message and closes the screen.
 */
#include "ui/level/minion_revive_screen.h"

#include "app/messages/event_ids.h"
#include "engine/core/format.h"
#include "level/level_gui_manager.h"
#include "level/level_manager.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/level/running_level.h"

namespace rr {

void UIMinionFastReviveViewModel::OnEnterGUI() {
    const LevelManager& level = *LevelManager::Instance();
    // With 2 of 2 revives used the comparison fails and btnRevive is disabled; btnAd is not bound
    // to this value.
    couldFastRevive.ChangeValue(level.reviveTimes < level.MaxReviveTimes());
    RunningLevel::Pause(PauseFlag::FastRevive);
    reviveTips = FormatPattern("复活\n{0}/{1}", level.reviveTimes, level.MaxReviveTimes());
}

// Matches the pause in OnEnterGUI. Being tied to exit, it covers closing with and without a
// revive.
void UIMinionFastReviveViewModel::OnExitGUI() { RunningLevel::Resume(PauseFlag::FastRevive); }

void UIMinionFastReviveViewModel::OnBtnReviveEvent() {
    EventManager::Dispatch(EventIDs::EventMinionFastRevive, fastReviveMsg, true);
    OnBtnCloseEvent();
}

void UIMinionFastReviveViewModel::OnBtnAdEvent() {
    // Weak drops the answer if this view model has gone by then, which would leave the captured
    // this dangling. An advertisement that was not completed leaves the screen open.
    LevelGUIManager::RequestAdvertisement(Weak([this](bool completed) {
        if (completed) OnBtnReviveEvent();
    }));
}

void UIMinionFastReviveViewModel::OnBtnCloseEvent() { UISystem::uiKit->CloseUI<UIMinionFastReviveView>(); }

class UIMinionFastReviveView final : public UIPanelOf<UIMinionFastReviveViewModel> {
public:
    Required<Button> btnRevive, btnAd, btnClose;
    Required<Text> txtReviveTips;
    RR_FIELDS(btnRevive, btnAd, btnClose, txtReviveTips)

private:
    void Bind(ViewModel& vm) override {
        BindField(vm.couldFastRevive, btnRevive, &Button::interactable);
        BindText(vm.reviveTips, txtReviveTips);
        BindClick(btnRevive, &ViewModel::OnBtnReviveEvent);
        BindClick(btnAd, &ViewModel::OnBtnAdEvent);
        BindClick(btnClose, &ViewModel::OnBtnCloseEvent);
    }
};
RR_REGISTER_VIEW(UIMinionFastReviveView, "UIMinionFastRevive/UIMinionFastRevive");

}  // namespace rr
