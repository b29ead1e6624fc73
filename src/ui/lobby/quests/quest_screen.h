// The pop-up behind the lobby's quest button. It holds one tab at a time.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

class UIQuestView;

// Nothing counts achievements, so their tab is empty.
class UIQuestAchievementViewModel final : public ViewModelBase {};

class UIQuestViewModel final : public ViewModelBase {
public:
    enum class State { DailyQuest = 1, Achievement = 2 };

    struct Tag {
        static constexpr std::string_view TagUIQuestDailyQuest = "DailyQuest";
        static constexpr std::string_view TagUIQuestAchievement = "Achievement";
    };

    BindableProperty<State> state;

    void OnEnterGUI() override { OnBtnTabDailyQuestEvent(); }
    void OnExitGUI() override { CloseTab(); }

    // Each builds its tab afresh, also when it is the one shown.
    void OnBtnTabDailyQuestEvent();
    void OnBtnTabAchievementEvent();

    void OnBtnCloseEvent() const;
    void OnBtnBgCloseEvent() const { OnBtnCloseEvent(); }

private:
    void CloseTab() { RemoveSubViewModel(std::exchange(subFrameVM_, nullptr)); }

    std::shared_ptr<ViewModelBase> subFrameVM_;
};

}  // namespace rr
