/*
 * Runs a countdown on a repeating timer and dispatches the result when the close button is
 * pressed. Each tick lowers adTime_ and rewrites the text; the same adTime_ later decides whether
 * the result counts as completed.
 */
#include "ui/level/advertisement_screen.h"

#include "app/messages/event_ids.h"
#include "app/messages/event_manager.h"
#include "app/reactive/reactives.h"
#include "engine/core/format.h"
#include "engine/math/integer.h"
#include "level/level_messages.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"

namespace rr {
namespace {

constexpr float kTickSeconds = 0.33f;
constexpr std::string_view kCountdown = "{0} 秒后可获得奖励";

}  // namespace

void UIAdvertisementViewModel::OnEnterGUI() {
    adTime_ = DefaultAdDuration;
    closeText = FormatPattern(kCountdown, ToInt(adTime_));
    timer_ = TimerReactive::Timer(kTickSeconds, TimerReactive::InfiniteTimes)->ToDo([this](auto&) { OnUpdateTimer(); });
}

void UIAdvertisementViewModel::OnUpdateTimer() {
    // Time moves in whole ticks, so the end comes slightly late: 30 ticks take 10 s down to about
    // 0.1, and the 31st goes below zero, after about 10.23 s.
    adTime_ -= kTickSeconds;
    if (adTime_ > 0) {
        closeText = FormatPattern(kCountdown, ToInt(adTime_));
        return;
    }
    // Exactly zero is what OnBtnCloseEvent reads as completed.
    adTime_ = 0;
    timer_.Stop();
    closeText = "已获得奖励";
}

void UIAdvertisementViewModel::OnBtnCloseEvent() {
    EventManager::Dispatch(EventIDs::EventAdResponse, AdResult{.completed = adTime_ <= 0}, true);
    UISystem::uiKit->CloseUI<UIAdvertisementView>();
}

class UIAdvertisementView final : public UIPanelOf<UIAdvertisementViewModel> {
public:
    Required<Text> txtCloseText;
    Required<Button> btnClose;
    RR_FIELDS(txtCloseText, btnClose)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.closeText, txtCloseText);
        BindClick(btnClose, &ViewModel::OnBtnCloseEvent);
    }
};
RR_REGISTER_VIEW(UIAdvertisementView, "UIAdvertisement/UIAdvertisement");

}  // namespace rr
