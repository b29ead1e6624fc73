/*
 * Runs the purse bar and the tab bar. The purse model copies three amounts from the profile on
 * entry, then compares them with the shown ones at each update and rolls those that differ, so
 * code that changes an amount need not tell the bar. The view binds its texts to the rolling
 * values, not to the profile. A tab closes the view named by parentType and has LobbyManager show
 * the next one, so the holder of the bar must set parentType before a tab is pressed.
 */
#include "ui/lobby/lobby_bars.h"

#include <cmath>

#include "engine/core/time.h"
#include "progress/alert_callback_register.h"
#include "progress/game_profile_manager.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/lobby/lobby.h"
#include "ui/lobby/lobby_manager.h"

namespace rr {
namespace {

// RollTowards divides by this, so it must not be 0.
constexpr float kResourceChgDuration = 1;  // seconds
constexpr float kTopBarHeight = 80;

}  // namespace

// Moves the shown number along a straight line from start to real. From 100 to 200, after a
// quarter of a second chgTime is 0.75, left is -75 and 125 is shown. At chgTime 0 nothing is left
// and shown equals real. If real changes during the roll, start and the time left are kept.
void UILobbyTopViewModel::RollingAmount::RollTowards(int real) {
    if (real == shown.Value()) return;
    if (chgTime == 0) {
        chgTime = kResourceChgDuration;
        start = shown.Value();
    }
    chgTime = std::max(chgTime - Time::Delta(), 0.0f);
    // In double, since the difference of two ints may not fit an int and a float would lose digits
    // of large amounts.
    const double left = (static_cast<double>(start) - real) * (chgTime / kResourceChgDuration);
    shown = static_cast<int>(std::nearbyint(real + left));
}

// Sets the amounts directly, so that opening the bar does not roll up from old values.
void UILobbyTopViewModel::OnEnterGUI() {
    const GameProfileManager& profile = *GameProfileManager::Instance();
    diamond.shown = profile.Diamond();
    gold.shown = profile.Gold();
    energy.shown = profile.Energy();
    diamond.chgTime = gold.chgTime = energy.chgTime = 0;
}

void UILobbyTopViewModel::OnUpdate() {
    const GameProfileManager& profile = *GameProfileManager::Instance();
    diamond.RollTowards(profile.Diamond());
    gold.RollTowards(profile.Gold());
    energy.RollTowards(profile.Energy());
}

void UILobbyMenusViewModel::OnBtnBattleEvent() const {
    // The lobby is already on screen, so its own tab must not close and rebuild it.
    if (parentType == TypeName<UILobbyView>()) return;
    UISystem::uiKit->CloseUI(parentType);
    LobbyManager::Instance()->ShowLobby();
}

void UILobbyMenusViewModel::OnBtnEquipEvent() const {
    UISystem::uiKit->CloseUI(parentType);
    LobbyManager::ShowChaBuilding();
}

void UILobbyMenusViewModel::OnBtnShopEvent() const {
    UISystem::uiKit->CloseUI(parentType);
    LobbyManager::Instance()->ShowShop();
}

class UILobbyTopView final : public UISubPanelOf<UILobbyTopViewModel> {
public:
    Required<Text> txtDiamond, txtGold, txtEnergy;
    Required<Button> btnAddDiamond, btnAddGold, btnAddEnergy, btnPortrait;
    RR_FIELDS(txtDiamond, txtGold, txtEnergy, btnAddDiamond, btnAddGold, btnAddEnergy, btnPortrait)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.diamond.shown, txtDiamond, "{0:N0}");
        BindText(vm.gold.shown, txtGold, "{0:N0}");
        BindText(vm.energy.shown, txtEnergy, "{0:N0}");
        BindClick(btnAddDiamond, &ViewModel::OnBtnAddDiamondEvent);
        BindClick(btnAddGold, &ViewModel::OnBtnAddGoldEvent);
        BindClick(btnAddEnergy, &ViewModel::OnBtnAddEnergyEvent);
        BindClick(btnPortrait, &ViewModel::OnBtnPortraitEvent);
    }

    void OnEnter() override { Transform().sizeDelta = {0, kTopBarHeight}; }
};
RR_REGISTER_PART(UILobbyTopView);

class UILobbyMenusView final : public UISubPanelOf<UILobbyMenusViewModel> {
public:
    Required<Button> btnBattle, btnEquip, btnShop;
    Required<RectTransform> menusTransform;
    Required<AlertCircle> acLevelUpArrow, acLevelAward;
    RR_FIELDS(btnBattle, btnEquip, btnShop, menusTransform, acLevelUpArrow, acLevelAward)

private:
    void Bind(ViewModel&) override {
        BindClick(btnBattle, &ViewModel::OnBtnBattleEvent);
        BindClick(btnEquip, &ViewModel::OnBtnEquipEvent);
        BindClick(btnShop, &ViewModel::OnBtnShopEvent);
        BindBadge(acLevelUpArrow, AlertPaths::kLevelUp);
        BindBadge(acLevelAward, AlertPaths::kChapterAwards);
    }

    // Both badge paths bound above are updated at each entry.
    void OnEnter() override {
        menusTransform->SetOffsets(Vec2(0), Vec2(0));
        AlertCircleSystem::Instance()->Update(AlertPaths::kLevelUp);
        AlertCircleSystem::Instance()->Update(AlertPaths::kChapterAwards);
    }
};
RR_REGISTER_VIEW(UILobbyMenusView, "UILobby/UILobbyMenus");

}  // namespace rr
