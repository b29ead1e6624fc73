// The main screen of a level: gold, experience, the clock and the train at a glance, and the buttons that lead to
// everything else. One view model lasts for the whole level. Buying is in unit_purchase.cpp.
#pragma once

#include "app/messages/event_manager.h"
#include "app/reactive/async_reactive.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"
#include "ui/framework/view_model.h"

namespace rr {

class UIPlayChaOptionViewModel;
class UIPlayView;
struct CharacterSkillPanelInfos;

class UIPlayViewModel final : public ViewModelBase, public IMessageListener {
public:
    static constexpr int InitRequiredGold = 20;
    static constexpr int RequiredGoldGrowth = 10;  // for each unit placed
    static constexpr int RandSpawnLvCount = 3;     // offers for one purchase
    static constexpr int GoldDeltaCount = 5;

    static constexpr std::string_view TagUIPlaySkillBtn_SkillBtns = "SkillBtns";
    static constexpr std::string_view TagUIPlayLevelGoalItem = "LevelGoal";
    static constexpr std::string_view TagUIPlayChaOption = "ChaOption";
    static constexpr std::string_view TagUIPlayGoldDeltaItem = "GoldDelta";
    static constexpr std::string_view TagUIPlayTrainPanel = "TrainPanel";

    // On the callback entity of a pick: the carriage that the unit is to ride.
    struct UIPlayVMTrainNode {
        Entity trainNode;
    };

    static inline const Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

    BindableProperty<std::string> txtGold;
    BindableProperty<std::string> txtLevelTime;
    BindableProperty<float> awardProgress;  // towards the next player level, in [0, 1)
    BindableProperty<std::string> txtPlayerLevel;
    BindableProperty<bool> showTips1, showTips2;
    BindableProperty<std::string> txtTips1, txtTips2;
    BindableProperty<std::string> levelName;
    BindableProperty<std::string> requiredGold;
    BindableProperty<bool> showChaOption;
    BindableProperty<bool> showSkillInfos;
    BindableProperty<Color> requiredGoldColor;  // red while the player cannot pay
    BindableProperty<std::string> speedPctText;
    BindableProperty<std::string> carriageCountText;
    BindableProperty<Color> speedPctColor;
    BindableProperty<bool> showTrainPanel;

    void OnEnterGUI() override;
    void OnExitGUI() override;
    void OnUpdate() override;

    void OnBtnExitEvent();
    void OnBtnSkillInfoOpenEvent() { showSkillInfos = !showSkillInfos.Value(); }
    void OnBtnMythEvent();
    void OnBtnOpenTrainPanelEvent();
    void CloseTrainPanel();
    // The level is never paused by choice, so the template hides this button.
    void OnBtnLevelPauseEvent() {}

    int NextRequiredGold() const { return nextRequiredGold_; }
    // Takes the price and shows the offers. The level stands still until they are skipped or the picked unit is there.
    void OnBtnBuyCharacterEvent();
    void OnPointDownOption(UIPlayChaOptionViewModel& chaOptionVM);
    // There is no refund.
    void OnBtnSkipBuyEvent();
    // The offers are shown, or the unit picked from them is on its way: either holds the level still.
    bool IsBuying() const { return showChaOption.Value() || callBackEntity_; }

private:
    void OnDispatchMsg(const EventMessage& msg) override;

    bool ShowChapterName();
    void AddGoals();
    void AddNewSkillButtons(const CharacterSkillPanelInfos& skills);
    bool PrepareTips();
    void UpdateGold(int gold);
    void UpdateExperience(int gem, int& playerLevel, const std::vector<int32_t>& thresholds);
    bool UpdateCarriageCount();
    void UpdateSpeed();

    void SetNextRequiredGold(int price);
    void ShowWhetherAffordable();
    void CloseOffers();
    void OnUpdateOptionCha();
    void ForgetPendingUnit();

    MessageSubscription tips_;
    ScopedReactive levelTimeTimer_;
    bool entered_ = false;  // the entry ran to its end
    int lastGem_ = 0;       // as last shown
    int lastGold_ = 0;
    int nextRequiredGold_ = 0;
    int buyTime_ = 0;        // units placed from offers
    Entity callBackEntity_;  // while the picked unit is on its way
    int curGoldDeltaIndex_ = 0;
};

}  // namespace rr
