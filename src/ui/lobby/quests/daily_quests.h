// The tab of the day's quests and chests. It reads the profile once, when it opens, and that turns the quest day over.
// Quests cannot be claimed and so earn no activity: the chests that open are those that ask for none.
#pragma once

#include "engine/core/clock.h"
#include "ui/framework/view_model.h"

namespace GameProfile {
class QDailyQuest;
}

namespace rr {

class UIQuestDailyQuestViewModel final : public ViewModelBase {
public:
    // In the order in which they are listed.
    enum class QuestState {
        Ready = 1,      // its target is reached
        Goto = 2,       // in progress
        Completed = 3,  // claimed
    };
    enum class AwardState { Locked = 1, Ready = 2, Opened = 3 };

    struct Tag {
        static constexpr std::string_view TagUIQuestDailyQuestItem = "QuestItem";
        static constexpr std::string_view TagUIQuestDailyQuestAward = "QuestAward";
    };

    BindableProperty<int> activityValue, totalActivity;
    BindableProperty<std::string> countdownText;

    void OnEnterGUI() override;
    void OnExitGUI() override;
    void OnUpdate() override;

    // Opens every chest that is ready, and saves.
    void OpenAwards();

    static std::string DateTimeToText(int deltaSeconds);

private:
    void InitDailyQuest();
    // Returns the activity of the claimed ones.
    int AddQuests();
    void AddChests(int claimedActivity);

    UnixTime serverTimeOnEnter_ = 0;  // 0 while the tab is closed
    double clientTimeOnEnter_ = 0;    // Time::RealTime
    UnixTime nextRefreshTime_ = 0;
    GameProfile::QDailyQuest* dailyQuest_ = nullptr;  // null without a profile
};

class UIQuestDailyQuestItemViewModel final : public ViewModelBase {
public:
    enum class ItemType { DailyQuestItem = 1, AchievementItem = 2 };

    BindableProperty<ItemType> itemType;
    BindableProperty<UIQuestDailyQuestViewModel::QuestState> state;
    BindableProperty<std::string> questIconPath, questDesc;
    BindableProperty<int> currentActivity, currentProgress, totalProgress;

    void OnBtnReceiveAwardEvent() {}
    void OnBtnGotoEvent() {}
};

}  // namespace rr
