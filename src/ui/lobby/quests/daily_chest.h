// One chest of the daily quests, with a bubble that shows what is in it.
#pragma once

#include "ui/lobby/quests/daily_quests.h"

namespace rr {

// The tick over an item that has been received.
class UIQuestPropItemMaskViewModel final : public ViewModelBase {
public:
    BindableProperty<bool> mask;
};

class UIQuestDailyQuestAwardViewModel final : public ViewModelBase {
public:
    struct PropItemInfo {
        int itemID = 0;
        int itemCount = 0;
    };

    struct Tag {
        static constexpr std::string_view TagUIPropItem = "PropItem";
        static constexpr std::string_view TagUIQuestPropItemMask = "PropItemMask";
    };

    BindableProperty<UIQuestDailyQuestViewModel::AwardState> state;
    BindableProperty<int> activityValue;  // that it asks for
    BindableProperty<int> index;          // its place along the bar, in [0, 100]
    BindableProperty<bool> showLockedBubble;
    int id = 0;  // its QDailyQuestReward row
    std::vector<PropItemInfo> itemsInfos;

    void OnExitGUI() override { ClearItems(); }

    void OnBtnShowBubbleLockedEvent() { ShowBubble(false); }
    void OnBtnShowBubbleOpenedEvent() { ShowBubble(true); }
    void OnBtnCloseBubbleEvent() { showLockedBubble.ChangeValue(false); }
    void OnBtnOpenAwardEvent() const;

private:
    void ClearItems();
    void ShowBubble(bool received);
};

}  // namespace rr
