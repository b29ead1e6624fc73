/*
 * Builds the tab of daily quests and chests from the profile's quest record. On entry the quests
 * are read, sorted and added as rows; the activity of the claimed ones then decides which chests
 * are locked, ready or opened, so the quests must come first. Updates touch only the countdown.
 * Opening chests writes to the record through dailyQuest_, grants the items and saves the profile.
 */
#include "ui/lobby/quests/daily_quests.h"

#include "app/nodes/server_time_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "tables/localization_manager.h"
#include "tables/rows/quest_rows.h"
#include "ui/framework/view.h"
#include "ui/lobby/quests/daily_chest.h"
#include "ui/widgets/popup_tips.h"

namespace rr {
namespace {

using QuestState = UIQuestDailyQuestViewModel::QuestState;
using Chest = UIQuestDailyQuestAwardViewModel;

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

// Each takes seconds, minutes and hours, in that order.
constexpr int kHoursLeftText = 40015;
constexpr int kMinutesLeftText = 40016;
constexpr int kSecondsLeftText = 40017;

struct QDailyQuestItem {
    int id = 0;
    QuestState state = QuestState::Goto;
    int activity = 0;
    int progress = 0;
    int totalProgress = 0;
    int descID = 0;
};

// The record's lists hold unsigned ids while table rows use int, hence the cast before comparing.
template <class Ids>
bool Lists(const Ids& ids, int id) {
    return std::ranges::count(ids, static_cast<uint32_t>(id)) > 0;
}

// Joins a table row with the player's record. A quest missing from the counters has progress 0.
// With a target of 5, progress 3 gives Goto and 5 gives Ready, but an id in gotquestids is
// Completed whatever its progress. The row's questParams must not be empty, as its first entry is
// the target; SortedQuests sees to that.
QDailyQuestItem ReadQuest(const ExcelQDailyQuest& row, const GameProfile::QDailyQuest& record) {
    const auto counted = record.questid2value().find(row.id);
    const int progress = counted == record.questid2value().end() ? 0 : static_cast<int>(counted->second);
    const int target = row.questParams.front();
    const QuestState unclaimed = progress < target ? QuestState::Goto : QuestState::Ready;
    const ExcelQuestTerm* term = ExcelQuestTerm::Find(row.questItemID);
    return {.id = row.id,
            .state = Lists(record.gotquestids(), row.id) ? QuestState::Completed : unclaimed,
            .activity = row.itemCount,
            .progress = progress,
            .totalProgress = target,
            .descID = term ? term->descTextID : 0};
}

std::vector<QDailyQuestItem> SortedQuests(const GameProfile::QDailyQuest& record) {
    std::vector<QDailyQuestItem> quests;
    for (const ExcelQDailyQuest& row : ExcelQDailyQuest::Rows()) {
        if (row.questParams.empty()) {
            LogError("[UIQuestDailyQuestViewModel.InitDailyQuest] ExcelQDailyQuest({}).questParams is empty.", row.id);
            // One faulty row is logged and left out, and the rest of the list still appears.
            continue;
        }
        quests.push_back(ReadQuest(row, record));
    }
    // The numeric values of QuestState set the order, and the id settles ties: a Goto quest 2, a
    // Completed quest 1 and a Ready quest 9 are listed as 9, 2, 1. Renumbering the enum would
    // reorder the list.
    std::ranges::sort(quests, {}, [](const QDailyQuestItem& quest) { return std::pair(quest.state, quest.id); });
    return quests;
}

void ShowProgress(Slider& slider, Text& text, int done, int total) {
    slider.value = Share(done, total);
    text.text = FormatPattern("{0} / {1}", done, total);
}

}  // namespace

// Takes the server time and the local clock together, since OnUpdate uses the local clock to tell
// how far the server time has moved on.
void UIQuestDailyQuestViewModel::OnEnterGUI() {
    serverTimeOnEnter_ = ServerTimeManager::Instance()->GetServerTime();
    nextRefreshTime_ = ServerTimeManager::Instance()->GetDailyQuestRefreshTime();
    clientTimeOnEnter_ = Time::RealTime();
    dailyQuest_ = GameProfileManager::Instance()->GetDailyQuest();
    InitDailyQuest();
}

void UIQuestDailyQuestViewModel::OnExitGUI() {
    // Stops the countdown, as OnUpdate takes 0 to mean that the tab is closed.
    serverTimeOnEnter_ = 0;
    ClearSubViewModel<UIQuestDailyQuestItemViewModel>(Tag::TagUIQuestDailyQuestItem);
    ClearSubViewModel<Chest>(Tag::TagUIQuestDailyQuestAward);
}

void UIQuestDailyQuestViewModel::OnUpdate() {
    if (serverTimeOnEnter_ == 0) return;
    const auto elapsed = static_cast<UnixTime>(Time::RealTime() - clientTimeOnEnter_);
    // With server time 1000 on entry, a refresh at 4725 and 10 seconds elapsed, 3715 seconds are
    // left. The server is not asked again while the tab is open.
    countdownText = DateTimeToText(static_cast<int>(nextRefreshTime_ - serverTimeOnEnter_ - elapsed));
}

// Picks the text by the largest unit that is not zero, then passes all three numbers. 3715 gives
// the hours text with 55 seconds, 1 minute and 1 hour; 125 gives the minutes text with 5, 2 and 0;
// 59 gives the seconds text. A missing text yields an empty pattern.
std::string UIQuestDailyQuestViewModel::DateTimeToText(int deltaSeconds) {
    const int withinHour = deltaSeconds % kSecondsPerHour;
    const int shortText = withinHour >= kSecondsPerMinute ? kMinutesLeftText : kSecondsLeftText;
    const auto pattern =
        LocalizationManager::TryGetTextInUI(deltaSeconds >= kSecondsPerHour ? kHoursLeftText : shortText);
    return FormatPattern(pattern.value_or(""), withinHour % kSecondsPerMinute, withinHour / kSecondsPerMinute,
                         deltaSeconds / kSecondsPerHour);
}

void UIQuestDailyQuestViewModel::InitDailyQuest() {
    // Without a record no rows or chests are made, which is why AddQuests, AddChests and the loop
    // in OpenAwards can use dailyQuest_ without a check.
    if (!dailyQuest_) return;
    const int claimedActivity = AddQuests();
    AddChests(claimedActivity);
}

int UIQuestDailyQuestViewModel::AddQuests() {
    int claimedActivity = 0;
    for (const QDailyQuestItem& quest : SortedQuests(*dailyQuest_)) {
        const auto row = AddSubViewModel<UIQuestDailyQuestItemViewModel>(Tag::TagUIQuestDailyQuestItem);
        row->itemType = UIQuestDailyQuestItemViewModel::ItemType::DailyQuestItem;
        row->state = quest.state;
        row->currentActivity = quest.activity;
        row->currentProgress = quest.progress;
        row->totalProgress = quest.totalProgress;
        row->questDesc = LocalizationManager::TryGetTextInUI(quest.descID).value_or("");
        // A quest that is Ready but not claimed adds nothing towards the chests.
        if (quest.state == QuestState::Completed) claimedActivity += quest.activity;
    }
    return claimedActivity;
}

void UIQuestDailyQuestViewModel::AddChests(int claimedActivity) {
    for (const ExcelQDailyQuestReward& row : ExcelQDailyQuestReward::Rows()) {
        // The loop below reads both lists with one index, so a shorter count list would be read
        // past its end.
        if (row.awardItemIDs.size() != row.awardItemCounts.size()) {
            LogError(
                "[UIQuestDailyQuestViewModel.InitDailyQuest] "
                "配置错误：奖励ID和奖励数量个数不匹配！ExcelQDailyQuestReward的ID是{}",
                row.id);
            continue;
        }
        const auto chest = AddSubViewModel<Chest>(Tag::TagUIQuestDailyQuestAward);
        chest->id = row.id;
        for (size_t i = 0; i < row.awardItemIDs.size(); ++i) {
            chest->itemsInfos.push_back({row.awardItemIDs[i], row.awardItemCounts[i]});
        }
        // The activity asked for is also the chest's place on the bar.
        chest->index.ChangeValue(row.itemCount);
        chest->activityValue = row.itemCount;
        const AwardState earned = Lists(dailyQuest_->openedinices(), row.id) ? AwardState::Opened : AwardState::Ready;
        // Reaching the amount exactly is enough: with 40 claimed, a chest asking for 40 is earned
        // and one asking for 60 is Locked. Locked also wins over an entry in the opened list.
        chest->state = claimedActivity < row.itemCount ? AwardState::Locked : earned;
    }
}

// Works from the chest models built on entry, not from a fresh look at the tables.
void UIQuestDailyQuestViewModel::OpenAwards() {
    GameProfileManager& profile = *GameProfileManager::Instance();
    for (const auto& chest : SubViewModels<Chest>(Tag::TagUIQuestDailyQuestAward)) {
        // Keeps locked chests shut and stops a chest that was opened before from granting its
        // items again.
        if (chest->state.Value() != AwardState::Ready) continue;
        dailyQuest_->add_openedinices(chest->id);
        chest->state = AwardState::Opened;
        for (const auto& [itemID, itemCount] : chest->itemsInfos) profile.AddItemCount(itemID, itemCount);
    }
    // One save after the loop stores both the opened ids and the items granted.
    profile.Save();
    PopupTips::Show("获得奖励");
}

class UIQuestDailyQuestView final : public UISubPanelOf<UIQuestDailyQuestViewModel> {
public:
    Required<Text> txtCountdown, txtProgress;
    Required<Slider> sliderProgress;
    RR_FIELDS(txtCountdown, txtProgress, sliderProgress)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.countdownText, txtCountdown);
        // Slider and text depend on both numbers, so a change of either redraws the pair.
        OnAnyChange(
            [this, &vm] {
                ShowProgress(*sliderProgress, *txtProgress, vm.activityValue.Value(), vm.totalActivity.Value());
            },
            vm.activityValue, vm.totalActivity);
    }

    void OnEnter() override { Transform().SetAnchoredPosition({0, 0}); }
};
RR_REGISTER_PART(UIQuestDailyQuestView);

class UIQuestDailyQuestItemView final : public UISubPanelOf<UIQuestDailyQuestItemViewModel> {
public:
    Required<ImageEx> imgQuestIcon;
    Required<Text> txtActivityValueText, txtQuestDesc, txtQuestProgress;
    Required<Slider> sliderQuestProgress;
    Required<RectTransform> tStateReady, tStateGoto, tStateCompleted;
    Required<Button> btnReceiveAward, btnGoto;
    RR_FIELDS(imgQuestIcon, txtActivityValueText, txtQuestDesc, txtQuestProgress, sliderQuestProgress, tStateReady,
              tStateGoto, tStateCompleted, btnReceiveAward, btnGoto)

private:
    void Bind(ViewModel& vm) override {
        using enum QuestState;
        using enum ViewModel::ItemType;
        // The activity text belongs to daily quests; an achievement row has no object of its own
        // here.
        BindState(vm.itemType, {{DailyQuestItem, txtActivityValueText->Transform()}, {AchievementItem, {}}});
        BindState(vm.state, {{Ready, tStateReady}, {Goto, tStateGoto}, {Completed, tStateCompleted}});
        BindImage(vm.questIconPath, imgQuestIcon);
        BindText(vm.currentActivity, txtActivityValueText);
        BindText(vm.questDesc, txtQuestDesc);
        OnAnyChange(
            [this, &vm] {
                ShowProgress(*sliderQuestProgress, *txtQuestProgress, vm.currentProgress.Value(),
                             vm.totalProgress.Value());
            },
            vm.currentProgress, vm.totalProgress);
        BindClick(btnReceiveAward, &ViewModel::OnBtnReceiveAwardEvent);
        BindClick(btnGoto, &ViewModel::OnBtnGotoEvent);
    }
};
RR_REGISTER_PART(UIQuestDailyQuestItemView);

}  // namespace rr
