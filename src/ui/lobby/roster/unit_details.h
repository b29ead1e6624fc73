// The pop-up about one unit of the roster, where it is levelled up, unlocked or marked as a favourite. The roster stays
// open under it. Every opening brings a new view model, which keeps the record and the state that it was given.
#pragma once

#include "ui/framework/view_model.h"
#include "ui/lobby/roster/roles.h"

namespace GameProfile {
class RoleInfo;
}

namespace rr {

class UIChaBuildingDetailView;
class UIChaBuildingSkillIconViewModel;
struct LevelMilestone;

class UIChaBuildingDetailViewModel final : public ViewModelBase {
public:
    struct Tag {
        static constexpr std::string_view TagUIChaBuildingChaLabel = "Labels";
        static constexpr std::string_view TagUIChaBuildingCompositeItem = "Composites";
        static constexpr std::string_view TagUIChaBuildingSkillIcon = "SkillIcons";
        static constexpr std::string_view TagUIChaBuildingLevelDev = "Entries";
    };

    // From the roster's entry.
    int id = 0;
    int itemID = 0;
    GameProfile::RoleInfo* roleInfo = nullptr;  // the profile's own record; null when the unit is not owned
    RoleState curState = RoleState::Locked;
    std::string unlockLabel;

    BindableProperty<RoleState> state;
    BindableProperty<std::string> chaName, portraitPath, qualityPath, materialPath, unlockText;
    BindableProperty<int> level, requireItemCount, itemCount;
    BindableProperty<int64_t> attack, cdTime, atkRange;  // the last two in thousandths
    BindableProperty<int64_t> nextAttack, nextCDTime, nextAtkRange;
    BindableProperty<int> levelUpGold, unlockDiamond;
    BindableProperty<Color> levelUpGoldColor, unlockDiamondColor;
    BindableProperty<bool> isMyth, isCollected, canLevelUp, canUnlock;

    bool HasMaterials() const { return itemCount.Value() >= requireItemCount.Value(); }

    void OnEnterGUI() override { Refresh(); }
    void OnExitGUI() override { ClearLists(); }

    void OnBtnLevelUpEvent();
    void OnBtnUnlockEvent();
    // The mark is written with the profile's next save.
    void OnBtnCollectEvent();
    void OnBtnCloseEvent();
    void OnBtnBgCloseEvent() { OnBtnCloseEvent(); }

    // Moves the bubble to that icon; null hides it.
    void SetSelectSkill(const std::shared_ptr<UIChaBuildingSkillIconViewModel>& icon);

private:
    // 0 when it is not owned.
    int OwnedLevel() const;

    void Refresh();
    void ClearLists();
    void ShowLevelUpCost(const ExcelRoleLevelUpList& row);
    void ShowAttributes(const ExcelRoleLevelUpList& now, const ExcelRoleLevelUpList& next);
    void ShowRole(const ExcelRoleInitList& role);
    void InitChaLabels(const ExcelRoleInitList& role);
    void InitComposites();
    void InitSkillIcons();
    void InitEntries();
    void Mark(LevelMilestone& milestone, int unlockLevel) const;

    std::weak_ptr<UIChaBuildingSkillIconViewModel> showBubbleSkill_;
};

}  // namespace rr
