#include "ui/widgets/popup_tips.h"

#include <algorithm>
#include <optional>

#include "engine/core/time.h"
#include "progress/game_profile_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/widgets/tip_info.h"

namespace rr {
namespace {

constexpr float kDuration = 1;  // seconds
const Vec3 kDestPos{0, 50, 0};
const Vec2 kLineSizeDelta{0, 200};
constexpr float kLineGap = 84;  // a line's height on its plate

}  // namespace

void PopupTips::Show(std::string_view text) { EventManager::Dispatch(EventIDs::EventPopupTips, TipInfo{text}, true); }

void PopupTips::OpenPanel() {
    const UIManager* manager = UIManager::Instance();
    UISystem::uiKit->ShowUI<UIPopupTipsView>(manager ? manager->popupTipsViewModel : nullptr);
}

void UIPopupTipsViewModel::OnEnterGUI() { messages_ = MessageSubscription(*this, {EventIDs::EventPopupTips}); }

void UIPopupTipsViewModel::OnExitGUI() {
    messages_.Reset();
    ClearSubViewModel<UIPopupTipItemViewModel>(kTagTipItem);
}

void UIPopupTipsViewModel::OnDispatchMsg(const EventMessage& msg) {
    AddLine(msg.GetEventBody<TipInfo>().content.Str());
}

// Below the lowest line that still shows: lines only rise, so they never meet.
void UIPopupTipsViewModel::AddLine(const std::string& text) {
    std::optional<float> lowest;
    for (const auto& showing : SubViewModels<UIPopupTipItemViewModel>(kTagTipItem)) {
        lowest = std::min(lowest.value_or(showing->start.y), showing->start.y);
    }
    const auto line = AddSubViewModel<UIPopupTipItemViewModel>(kTagTipItem);
    line->start = {0, lowest ? *lowest - kLineGap : 0, 0};
    line->itemPos = line->start;
    line->tipContent = text;
}

void UIPopupTipsViewModel::OnUpdate() {
    // A save that failed while no screen could say so is told on the next one.
    GameProfileManager* profile = GameProfileManager::Instance();
    if (const auto notice = profile ? profile->TakePlayerNotice() : std::nullopt; notice && !notice->empty()) {
        AddLine(*notice);
    }
    for (const auto& line : SubViewModels<UIPopupTipItemViewModel>(kTagTipItem)) {
        line->time += Time::UnscaledDelta();  // a screen timer: the victory's slow motion does not stretch it
        if (line->time >= kDuration) {
            RemoveSubViewModel(line);
            continue;
        }
        line->alpha = 1 - line->time;
        line->itemPos = line->start + kDestPos * (line->time * line->time);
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
