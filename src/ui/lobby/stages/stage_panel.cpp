/*
 * Fills and shows one stage of the lobby. What the panel shows as its state follows from four
 * numbers: the stage's index, the frontier's index, how many chests there are and how many are
 * got. The view works out locked, open or passed anew when one of them changes. InitAwards sets
 * the two chest counts, and OnChestsOpened raises the second. Clicks go to the view model, which
 * passes a selection on to the parent lobby and builds the chapter list itself.
 */
#include "ui/lobby/stages/stage_panel.h"

#include "progress/alert_callback_register.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/lobby/lobby.h"
#include "ui/lobby/stages/chapter_list.h"
#include "ui/widgets/gui_character_utils.h"
#include "ui/widgets/prop_item.h"

namespace rr {
namespace {

constexpr int kPlayerFigure = 1;  // GUICharacter row
constexpr float kLockItemScale = 0.3f;

}  // namespace

// The first stage's index is 0, which would not be announced.
void UILobbyLevelInfoViewModel::OnEnterGUI() {
    levelIndex = -1;
    unlockedLevelIndex = -1;
    enemyID = 0;
}

void UILobbyLevelInfoViewModel::OnExitGUI() {
    enemyID = 0;
    ClearSubViewModel<UIPropItemViewModel>(kTagLockItem);
    ClearSubViewModel<UILobbyLevelAwardViewModel>(UILobbyLevelAwardViewModel::kTag);
}

// IsPassed compares the two indices, so both must hold their real values by now, not the -1 from
// OnEnterGUI. Without labels or a table row nothing is set; with both counts still at 0, the
// view's test 0 >= 0 takes the chests as all got.
void UILobbyLevelInfoViewModel::InitAwards() {
    const auto labels = AwardLabels();
    const ExcelLevelStages* stage = ExcelLevelStages::Find(levelID);
    if (!labels || !stage) return;

    awardCount = static_cast<int>(labels->size());
    const bool passed = IsPassed(levelIndex.Value(), unlockedLevelIndex.Value());
    // With 3 chests of which 1 is opened, the counts end as 3 and 1. A passed stage ends with 3
    // and 3, and no chest is added.
    gotAwardCount = passed ? awardCount.Value() : AddChests(*labels, false);
    if (stage->lockedItemID != 0) {
        // The count of 1 keeps the number off the icon, since the item's view hides it for 1 or
        // less.
        AddSubViewModel<UIPropItemViewModel>(kTagLockItem)->Show(stage->lockedItemID, 1, kLockItemScale);
    }
}

void UILobbyLevelInfoViewModel::OnChestsOpened(int count, bool noneWaits) {
    gotAwardCount = gotAwardCount.Value() + count;
    if (noneWaits) ClearSubViewModel<UILobbyLevelAwardViewModel>(UILobbyLevelAwardViewModel::kTag);
}

void UILobbyLevelInfoViewModel::OnBtnSelectLevelEvent() {
    if (auto* lobby = Parent<UILobbyViewModel>()) lobby->SelectLevel(this);
}

void UILobbyLevelInfoViewModel::OnBtnStageInfoEvent() const {
    auto* lobby = Parent<UILobbyViewModel>();
    if (!lobby) return;
    // The list gets its chapter and frontier before ShowUI, so that they are there for whatever it
    // builds on opening.
    const auto list = std::make_shared<UILobbyLevelSelectViewModel>();
    list->uiLobbyViewModel = std::static_pointer_cast<UILobbyViewModel>(lobby->shared_from_this());
    list->chapterID = lobby->CurrentChapterID();
    list->frontier = lobby->GetFrontier();
    UISystem::uiKit->ShowUI<UILobbyLevelSelectView>(list);
}

class UILobbyLevelInfoView final : public UISubPanelOf<UILobbyLevelInfoViewModel> {
public:
    Required<Text> txtStageName, txtLevelIndex;
    Required<RectTransform> tPlayer, tEnemyRoot, tStateUnlocked, tStateLock, tStateGotAward, tEnemyLock;
    Required<Button> btnStageInfo, btnOpenLevelInfo, btnSelectLevel;
    Required<Slider> sliderLevelProgress;
    Required<AlertCircle> acLevelInfo;
    RR_FIELDS(txtStageName, txtLevelIndex, tPlayer, tEnemyRoot, tStateUnlocked, tStateLock, tStateGotAward, tEnemyLock,
              btnStageInfo, btnOpenLevelInfo, btnSelectLevel, sliderLevelProgress, acLevelInfo)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.stageName, txtStageName);
        BindActive(vm.isLevelSelected, tPlayer, btnStageInfo);
        BindField(vm.levelProgress, sliderLevelProgress, &Slider::value);
        OnChange(vm.enemyID, [this](int id) { GUICharacterUtils::LoadGUICharacter(id, *tEnemyRoot); });
        OnChange(vm.levelIndex, [this, &vm](int index) {
            txtLevelIndex->text = std::to_string(index + 1);
            ShowState(vm);
        });
        for (auto* count : {&vm.unlockedLevelIndex, &vm.awardCount, &vm.gotAwardCount}) {
            OnChange(*count, [this, &vm](int) { ShowState(vm); });
        }
        BindClick(btnStageInfo, &ViewModel::OnBtnStageInfoEvent);
        BindClick(btnOpenLevelInfo, &ViewModel::OnBtnOpenLevelInfoEvent);
        BindClick(btnSelectLevel, &ViewModel::OnBtnSelectLevelEvent);
        if (const auto* stage = ExcelLevelStages::Find(vm.levelID)) BindBadge(acLevelInfo, AlertPaths::Stage(*stage));
    }

    void OnEnter() override { GUICharacterUtils::LoadGUICharacter(kPlayerFigure, *tPlayer); }

    // Exactly one of the three state objects is active afterwards. With the frontier at index 3,
    // the stage at index 3 is open and the one at index 4 is locked; being locked outranks having
    // got all chests.
    void ShowState(const ViewModel& vm) const {
        const bool locked = vm.unlockedLevelIndex.Value() < vm.levelIndex.Value();
        const bool gotAll = vm.gotAwardCount.Value() >= vm.awardCount.Value();
        tStateLock->SetActive(locked);
        tEnemyLock->SetActive(locked);
        tStateUnlocked->SetActive(!locked && !gotAll);
        tStateGotAward->SetActive(!locked && gotAll);
        btnSelectLevel->interactable = !locked;
        // This only hides the figure; showing it is left to the binding of isLevelSelected.
        if (locked) tPlayer->SetActive(false);
    }
};
RR_REGISTER_PART(UILobbyLevelInfoView);

}  // namespace rr
