// Opens for each treasure that is picked up, with the level paused. Twelve of the shop's goods stand in a ring, and the
// player gets those on which the running lights stop. Where they stop is settled when the machine opens.
#pragma once

#include "app/messages/event_manager.h"
#include "app/reactive/async_reactive.h"
#include "ui/widgets/pictures.h"

namespace rr {

class UISlotMachineView;
struct ExcelLevelGoods;

class UISlotMachineItemViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "SlotItem";

    BindableSprite icon;
    BindableProperty<bool> focus;
    const ExcelLevelGoods* goodsExcel = nullptr;
};

// One of the cells inside the ring.
class UISlotMachineSpaceViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "SlotSpace";
};

class UISlotMachineRewardItemViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "Reward";

    BindableSprite skillIcon;
    BindableProperty<std::string> title;
    BindableProperty<std::string> desc;
};

class UISlotMachineViewModel final : public ViewModelBase, public IMessageListener {
public:
    static constexpr int ItemCount = 12;

    // Exactly one of the buttons is shown: before, during and after the roll.
    BindableProperty<bool> confirmActive, skipActive, closeActive;

    // It hears of treasures from the one to the other.
    void OnLevelStart();
    void OnLevelEnd();

    void OnEnterGUI() override;
    void OnExitGUI() override;
    void OnUpdate() override;

    void OnBtnConfirmEvent();
    void OnBtnSkipEvent();
    void OnBtnCloseEvent();

    // Logs each winning cell that is not lit, or that all are, in whatever order.
    static void VerifyPredictResult(const std::vector<int>& winners, const std::vector<int>& lit);

private:
    void OnDispatchMsg(const EventMessage& msg) override;
    void Open();
    void ShowButton(const BindableProperty<bool>& shown);
    void AddCells();
    void InitItems();
    std::vector<int> LightsAfter(int steps) const;
    void Light(std::vector<int> positions);
    void VerifyPredictResult() const;
    void OnRollingOver();

    MessageSubscription treasures_;
    ScopedReactive reopening_;
    bool opening_ = false;                                            // open, or about to
    int openCount_ = 0;                                               // treasures not yet closed
    int treasureNum_ = 0;                                             // of the last one received
    std::optional<float> time_;                                       // seconds since the roll began
    std::vector<std::shared_ptr<UISlotMachineItemViewModel>> items_;  // clockwise from the top left

    // Positions in the ring: of the lights at the start, now, and at the end.
    std::vector<int> initialItems_, currentItemIndices_, predictItem_;
};

}  // namespace rr
