/*
 * Shows one activity chest on the bar: its state, its place and a bubble with its contents. The
 * quest tab fills the model, including itemsInfos; the bubble's item models are made from that
 * list when a bubble button is pressed. Opening is passed up to the parent tab, which owns the
 * quest record and grants the items.
 */
#include "ui/lobby/quests/daily_chest.h"

#include "engine/math/scalar.h"
#include "ui/framework/view.h"
#include "ui/widgets/prop_item.h"

namespace rr {
namespace {

constexpr float kBubbleIconScale = 0.3f;
constexpr float kFullActivity = 100;
constexpr Vec2 kAwardXRange{-300, 300};

}  // namespace

void UIQuestDailyQuestAwardViewModel::OnBtnOpenAwardEvent() const {
    // The tab opens all chests that are ready, not just this one. Without such a parent the press
    // does nothing.
    if (auto* tab = Parent<UIQuestDailyQuestViewModel>()) tab->OpenAwards();
}

void UIQuestDailyQuestAwardViewModel::ClearItems() {
    ClearSubViewModel<UIPropItemViewModel>(Tag::TagUIPropItem);
    ClearSubViewModel<UIQuestPropItemMaskViewModel>(Tag::TagUIQuestPropItemMask);
}

// Rebuilds the contents at each showing; without the clearing, a second press would list the items
// twice. Closing the bubble only hides it, so the item models stay until the next showing or until
// the chest exits.
void UIQuestDailyQuestAwardViewModel::ShowBubble(bool received) {
    ClearItems();
    for (const auto& [itemID, itemCount] : itemsInfos) {
        AddSubViewModel<UIPropItemViewModel>(Tag::TagUIPropItem)->Show(itemID, itemCount, kBubbleIconScale);
        // One mask for each item, added in the same order as the items.
        if (received) AddSubViewModel<UIQuestPropItemMaskViewModel>(Tag::TagUIQuestPropItemMask)->mask = true;
    }
    showLockedBubble.ChangeValue(true);
}

class UIQuestDailyQuestAwardView final : public UISubPanelOf<UIQuestDailyQuestAwardViewModel> {
public:
    Required<RectTransform> tStateLocked, tStateReady, tStateOpened, tBubbleRoot;
    Required<Text> txtProgressValue;
    Required<Button> btnShowBubbleLocked, btnShowBubbleOpened, btnOpenAward, btnCloseBubble;
    RR_FIELDS(tStateLocked, tStateReady, tStateOpened, tBubbleRoot, txtProgressValue, btnShowBubbleLocked,
              btnShowBubbleOpened, btnOpenAward, btnCloseBubble)

private:
    void Bind(ViewModel& vm) override {
        using enum UIQuestDailyQuestViewModel::AwardState;
        BindState(vm.state, {{Locked, tStateLocked}, {Ready, tStateReady}, {Opened, tStateOpened}});
        BindText(vm.activityValue, txtProgressValue);
        BindActive(vm.showLockedBubble, tBubbleRoot);
        OnChange(vm.index, [this](int index) { Place(index); });
        BindClick(btnShowBubbleLocked, &ViewModel::OnBtnShowBubbleLockedEvent);
        BindClick(btnShowBubbleOpened, &ViewModel::OnBtnShowBubbleOpenedEvent);
        BindClick(btnOpenAward, &ViewModel::OnBtnOpenAwardEvent);
        BindClick(btnCloseBubble, &ViewModel::OnBtnCloseBubbleEvent);
    }

    void Place(int index) const {
        // Maps 0 to 100 onto the range of x: index 25 gives -150, 50 gives 0, and anything above
        // 100 stays at 300. The y set in the layout is kept.
        const float x = Lerp(kAwardXRange.x, kAwardXRange.y, Clamp01(static_cast<float>(index) / kFullActivity));
        Transform().SetAnchoredPosition({x, Transform().AnchoredPosition().y});
    }
};
RR_REGISTER_PART(UIQuestDailyQuestAwardView);

class UIQuestPropItemMaskView final : public UISubPanelOf<UIQuestPropItemMaskViewModel> {
public:
    Required<RectTransform> tMaskBg, tMaskRight;
    RR_FIELDS(tMaskBg, tMaskRight)

private:
    void Bind(ViewModel& vm) override { BindActive(vm.mask, tMaskBg, tMaskRight); }
};
RR_REGISTER_PART(UIQuestPropItemMaskView);

}  // namespace rr
