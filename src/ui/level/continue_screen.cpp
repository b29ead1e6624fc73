/*
 * Ends the pause that follows the player's death, either by reviving the character or by leaving
 * the level with a defeat. Both routes release the same pause flag, LevelEndSystem.
 */
#include "ui/level/continue_screen.h"

#include "app/messages/event_dispatcher.h"
#include "app/messages/event_ids.h"
#include "characters/character.h"
#include "characters/character_life.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/level/running_level.h"

namespace rr {

void UIPlayContinueViewModel::Revive() {
    constexpr PlayerReviveMessage kAtHalfHealth{.index = kPlayerIndex, .lifePct = 0.5f};
    // Without a world there is nobody to revive: the screen stays open and the pause stays set.
    if (!World::Default()) return;
    // The revive goes out while the level is still paused; the pause is lifted last, once the
    // screen has been told to close.
    EventDispatcher::DispatchEvent(EventIDs::EventPlayerRevive, kAtHalfHealth, *World::Default());
    UISystem::uiKit->CloseUI<UIPlayContinueView>();
    RunningLevel::Resume(PauseFlag::LevelEndSystem);
}

void UIPlayContinueViewModel::OnBtnExitEvent() {
    RunningLevel::Resume(PauseFlag::LevelEndSystem);
    RunningLevel::Leave();
    RunningLevel::ReportDefeat();
}

class UIPlayContinueView final : public UIPanelOf<UIPlayContinueViewModel> {
public:
    Required<Button> btnBuyRevive, btnAdRevive, btnExit;
    RR_FIELDS(btnBuyRevive, btnAdRevive, btnExit)

private:
    void Bind(ViewModel&) override {
        BindClick(btnBuyRevive, &ViewModel::OnBtnBuyReviveEvent);
        BindClick(btnAdRevive, &ViewModel::OnBtnAdReviveEvent);
        BindClick(btnExit, &ViewModel::OnBtnExitEvent);
    }
};
RR_REGISTER_VIEW(UIPlayContinueView, "UIPlayContinue/UIPlayContinue");

}  // namespace rr
