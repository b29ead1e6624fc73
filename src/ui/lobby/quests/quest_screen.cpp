/*
 * Switches the quest pop-up between its two tabs and binds its buttons. A tab button records the
 * state, which the view ties to one object per tab, then removes the old sub view model and adds
 * the new one under that tab's tag.
 */
#include "ui/lobby/quests/quest_screen.h"

#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/lobby/quests/daily_quests.h"

namespace rr {

void UIQuestViewModel::OnBtnTabDailyQuestEvent() {
    state = State::DailyQuest;
    // CloseTab finds the old tab through subFrameVM_, so it has to run before the next line
    // overwrites that pointer; otherwise the old tab would stay attached.
    CloseTab();
    subFrameVM_ = AddSubViewModel<UIQuestDailyQuestViewModel>(Tag::TagUIQuestDailyQuest);
}

void UIQuestViewModel::OnBtnTabAchievementEvent() {
    state = State::Achievement;
    CloseTab();
    subFrameVM_ = AddSubViewModel<UIQuestAchievementViewModel>(Tag::TagUIQuestAchievement);
}

void UIQuestViewModel::OnBtnCloseEvent() const { UISystem::uiKit->CloseUI<UIQuestView>(); }

class UIQuestView final : public UIPanelOf<UIQuestViewModel> {
public:
    Required<Button> btnBgClose, btnClose, btnTabDailyQuest, btnTabAchievement;
    Required<RectTransform> tTabDailyQuest, tTabAchievement;
    RR_FIELDS(btnBgClose, btnClose, btnTabDailyQuest, btnTabAchievement, tTabDailyQuest, tTabAchievement)

private:
    void Bind(ViewModel& vm) override {
        using enum ViewModel::State;
        BindState(vm.state, {{DailyQuest, tTabDailyQuest}, {Achievement, tTabAchievement}});
        BindClick(btnBgClose, &ViewModel::OnBtnBgCloseEvent);
        BindClick(btnClose, &ViewModel::OnBtnCloseEvent);
        BindClick(btnTabDailyQuest, &ViewModel::OnBtnTabDailyQuestEvent);
        BindClick(btnTabAchievement, &ViewModel::OnBtnTabAchievementEvent);
    }
};
RR_REGISTER_VIEW(UIQuestView, "UIQuest/UIQuest");

class UIQuestAchievementView final : public UISubPanelOf<UIQuestAchievementViewModel> {
    // Zeroes the offset from the anchors on entering, so the position does not depend on the one
    // stored in the prefab.
    void OnEnter() override { Transform().SetAnchoredPosition({0, 0}); }
};
RR_REGISTER_PART(UIQuestAchievementView);

}  // namespace rr
