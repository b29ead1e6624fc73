/*
 * Shows short messages that rise and fade. A tip travels as an event to the panel's view model,
 * which listens only while the panel is open and makes a line of it. Each update then adds any
 * notice waiting in the profile, ages the lines, and removes those whose time is up. The lines'
 * own views just follow the position and alpha set here.
 */
#include "ui/widgets/popup_tips.h"

#include <algorithm>
#include <optional>

#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "progress/game_profile_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/widgets/tip_info.h"

namespace rr {
namespace {

// The fade and the rise use a line's age directly as a share from 0 to 1, which fits only a
// duration of 1. With 2, a line would be invisible and still for its second half.
constexpr float kDuration = 1;  // seconds
const Vec3 kDestPos{0, 50, 0};
const Vec2 kLineSizeDelta{0, 200};

}  // namespace

void PopupTips::Show(std::string_view text) { EventManager::Dispatch(EventIDs::EventPopupTips, TipInfo{text}, true); }

void PopupTips::OpenPanel() {
    const UIManager* manager = UIManager::Instance();
    UISystem::uiKit->ShowUI<UIPopupTipsView>(manager ? manager->popupTipsViewModel : nullptr);
}

void UIPopupTipsViewModel::OnEnterGUI() { messages_ = MessageSubscription(*this, {EventIDs::EventPopupTips}); }

void UIPopupTipsViewModel::OnExitGUI() {
    // Listening stops before the lines are cleared, so that no message can add one to a closing
    // panel.
    messages_.Reset();
    ClearSubViewModel<UIPopupTipItemViewModel>(kTagTipItem);
}

void UIPopupTipsViewModel::OnDispatchMsg(const EventMessage& msg) {
    AddLine(msg.GetEventBody<TipInfo>().content.Str());
}

void UIPopupTipsViewModel::AddLine(const std::string& text) {
    const auto line = AddSubViewModel<UIPopupTipItemViewModel>(kTagTipItem);
    line->time = 0;
    line->alpha = 1;
    line->itemPos = Vec3(0);
    line->tipContent = text;
}

void UIPopupTipsViewModel::OnUpdate() {
    // A save that failed while no screen could say so is told on the next one.
    GameProfileManager* profile = GameProfileManager::Instance();
    if (const auto notice = profile ? profile->TakePlayerNotice() : std::nullopt; notice && !notice->empty()) {
        AddLine(*notice);
    }
    const auto lines = SubViewModels<UIPopupTipItemViewModel>(kTagTipItem);
    // Goes from the last line to the first, so that a removal does not shift the lines still to
    // come.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        UIPopupTipItemViewModel& tip = **line;
        tip.time += Time::Delta();
        if (tip.time >= kDuration) {
            RemoveSubViewModel(*line);
            // The line has been removed, so `tip` must not be touched again.
            continue;
        }
        // At 0.5 seconds alpha is 0.5, but the line has risen 12.5 of its 50 units, because the
        // age is squared: it starts slowly and speeds up.
        tip.alpha = 1 - Clamp01(tip.time);
        tip.itemPos = kDestPos * std::min(tip.time * tip.time, 1.0f);
    }
}

class UIPopupTipsView final : public UIPanelOf<UIPopupTipsViewModel> {};
RR_REGISTER_VIEW(UIPopupTipsView, "UIPopupTips/UIPopupTips");

class UIPopupTipItemView final : public UISubPanelOf<UIPopupTipItemViewModel> {
public:
    Required<Text> txtTip;
    Required<RectTransform> tItem;
    Required<CanvasGroup> canvasGroup;
    RR_FIELDS(txtTip, tItem, canvasGroup)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.tipContent, txtTip);
        BindAnchoredPosition(vm.itemPos, tItem);
        BindField(vm.alpha, canvasGroup, &CanvasGroup::alpha);
    }

    void OnEnter() override { tItem->sizeDelta = kLineSizeDelta; }
};
RR_REGISTER_VIEW(UIPopupTipItemView, "UIPopupTips/UIPopupTipItem");

}  // namespace rr
