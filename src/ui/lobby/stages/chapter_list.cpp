/*
 * Runs the chapter pop-up: it lists the stages of one chapter with their chests, turns to
 * neighbouring chapters and hands a choice back to the lobby. Opening it fills the list and the
 * two sets of chapter IDs behind the arrows' badges. Each turn rebuilds the list, tells the lobby
 * and moves one ID between the sets. Picking a stage or jumping to the latest one sets the lobby's
 * chapter and stage, then closes the pop-up.
 */
#include "ui/lobby/stages/chapter_list.h"

#include "progress/alert_callback_register.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_index.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/lobby/lobby.h"
#include "ui/widgets/gui_character_utils.h"
#include "ui/widgets/popup_tips.h"

namespace rr {
namespace {

using Entry = UILobbyLevelItemViewModel;

// Chapter rows link forward only through nextChapter, so the way back comes from the index.
// Nothing means that the chapter is the first of its chain.
std::optional<int> PreviousChapterID(int chapterID) {
    return ExcelIndexReorganize::Instance().chapterIDToPreChapterID.Find(chapterID);
}

void LogListingFault(std::string_view fault) {
    LogError("[UILobbyLevelSelectViewModel.RefreshCurrentChapter] {}", fault);
}

}  // namespace

void UILobbyLevelItemViewModel::OnEnterGUI() {
    // The change of enemyID is what makes the view load the character.
    if (const ExcelLevelStages* stage = ExcelLevelStages::Find(levelID)) enemyID = stage->enemyModel;
}

void UILobbyLevelItemViewModel::OnBtnSelectLevelEvent() const {
    if (isLocked.Value()) return PopupTips::Show(Campaign::kLockedTip);
    if (const auto* list = Parent<UILobbyLevelSelectViewModel>()) list->SelectStageID(levelID);
}

void UILobbyLevelSelectViewModel::OnEnterGUI() {
    // InitPreNextChapterIDs reads the chapter's row without a check of its own and relies on this
    // one.
    if (!ExcelLevelChapter::Find(chapterID)) return;
    RefreshCurrentChapter();
    InitPreNextChapterIDs();
    AlertCircleSystem::Instance()->Update(AlertPaths::kChapterAwards);
}

void UILobbyLevelSelectViewModel::OnExitGUI() { ClearSubViewModel<Entry>(Entry::kTag); }

void UILobbyLevelSelectViewModel::RefreshCurrentChapter() {
    // Clearing comes before the lookups, so a chapter that can't be listed leaves an empty list
    // and not the stages of the previous one.
    ClearSubViewModel<Entry>(Entry::kTag);
    const ExcelIndexReorganize& index = ExcelIndexReorganize::Instance();
    const ExcelLevelChapter* chapter = ExcelLevelChapter::Find(chapterID);
    if (!chapter) return LogListingFault(fmt::format("Fail to find ExcelLevelChapter: {}", chapterID));
    const auto chapterIndex = index.chapterIDToChapterIndex.Find(chapterID);
    if (!chapterIndex)
        return LogListingFault(fmt::format("Could not find chapter index by chapter id: {}!", chapterID));
    const auto stages = index.chapterIDToStages.Find(chapterID);
    if (stages.empty()) return LogListingFault(fmt::format("Could not find stage list by chapter id: {}!", chapterID));
    // The frontier is that of the chapter's own difficulty, and level indices run along a whole
    // difficulty. That makes the two indices comparable even when the frontier lies in another
    // chapter.
    const int frontierID = frontier.Of(*chapter);
    const auto frontierIndex = index.levelIDToLevelIndex.Find(frontierID);
    if (!frontierIndex) return LogListingFault(fmt::format("Could not find stage index by level id: {}!", frontierID));

    for (const ExcelLevelStages* stage : stages) {
        const auto entry = AddSubViewModel<Entry>(Entry::kTag, stage->id);
        const auto levelIndex = Campaign::LevelIndexOf(*stage);
        if (!levelIndex) return;
        entry->stageName = Campaign::StageLabel(*chapter, *chapterIndex, *levelIndex);
        // With the frontier at index 4, stages 0 to 4 are open and 5 is the first locked one.
        entry->isLocked = *frontierIndex < *levelIndex;
        entry->levelIndex = *levelIndex;
        entry->unlockedLevelIndex = *frontierIndex;
        // Has to follow the two index assignments, from which InitAwards decides whether the stage
        // is passed.
        entry->InitAwards();
    }
}

void UILobbyLevelSelectViewModel::InitPreNextChapterIDs() {
    // Walks back to the start of the chain, then forward to its end, leaving out the current
    // chapter. In a chain of 1, 2, 3 and 4 opened at 2, the lists become {1} and {3, 4}.
    for (auto id = PreviousChapterID(chapterID); id; id = PreviousChapterID(*id)) preChapterIDs.Add(*id);
    const ExcelLevelChapter* chapter = ExcelLevelChapter::Find(chapterID);
    while ((chapter = ExcelLevelChapter::Find(chapter->nextChapter))) nextChapterIDs.Add(chapter->id);
}

void UILobbyLevelSelectViewModel::OnBtnPreChapterEvent() {
    if (!ExcelLevelChapter::Find(chapterID)) return;
    // Going back needs no unlock check, unlike going forward.
    const auto previousID = PreviousChapterID(chapterID);
    if (!previousID) return PopupTips::Show("当前已经是第一个章节");
    TurnTo(*previousID, preChapterIDs, nextChapterIDs);
}

void UILobbyLevelSelectViewModel::OnBtnNextChapterEvent() {
    const ExcelLevelChapter* chapter = ExcelLevelChapter::Find(chapterID);
    if (!chapter) return;
    const ExcelLevelChapter* next = ExcelLevelChapter::Find(chapter->nextChapter);
    if (!next) return PopupTips::Show("当前已经是最后一个章节");
    // A next chapter that names no unlocking stage counts as a data error: it is logged and the
    // page stays where it is.
    const auto unlocking = Campaign::UnlockingStageID(*next);
    if (!unlocking) {
        return LogError("[UILobbyLevelSelectViewModel.OnBtnNextChapterEvent] Chapter({}) unlock data is incorrect.",
                        next->id);
    }
    if (!GameProfileManager::Instance()->IsLevelCompleted(*unlocking)) return PopupTips::Show("章节未解锁");
    TurnTo(next->id, nextChapterIDs, preChapterIDs);
}

// From chapter 2 of 1, 2 and 3, turning to 3 leaves `ahead` empty and makes `behind` {1, 2}. The
// two button handlers pass the same lists in opposite order, which is all that tells the
// directions apart.
void UILobbyLevelSelectViewModel::TurnTo(int newChapterID, BindableList<int>& ahead, BindableList<int>& behind) {
    // The ID changes first because RefreshCurrentChapter lists whatever chapterID holds; the old
    // one is kept for `behind`.
    const int oldChapterID = std::exchange(chapterID, newChapterID);
    RefreshCurrentChapter();
    if (uiLobbyViewModel) uiLobbyViewModel->SetChapter(chapterID);
    ahead.Remove(chapterID);
    behind.Add(oldChapterID);
    // Updated after the lists have changed, when each arrow's badge is registered for the chapters
    // now on its side.
    AlertCircleSystem::Instance()->Update(AlertPaths::kChapterAwards);
}

void UILobbyLevelSelectViewModel::SelectStageID(int stageID) const { ReturnToLobby(chapterID, stageID); }

void UILobbyLevelSelectViewModel::OnBtnGotoLatestLevelEvent() const {
    const ExcelLevelChapter* chapter = ExcelLevelChapter::Find(chapterID);
    const ExcelLevelStages* stage = chapter ? ExcelLevelStages::Find(frontier.Of(*chapter)) : nullptr;
    // Uses the stage's own chapter, since the latest stage may lie in another chapter than the one
    // on the page.
    if (stage) ReturnToLobby(stage->chapterID, stage->id);
}

// Without a lobby view model this does nothing, and the pop-up stays open.
void UILobbyLevelSelectViewModel::ReturnToLobby(int lobbyChapterID, int stageID) const {
    if (!uiLobbyViewModel) return;
    uiLobbyViewModel->SetChapter(lobbyChapterID);
    uiLobbyViewModel->SelectLevel(stageID);
    UISystem::uiKit->CloseUI<UILobbyLevelSelectView>();
}

void UILobbyLevelSelectViewModel::OnBtnCloseEvent() const {
    // Closing keeps the lobby on the chapter last shown here but selects no stage.
    if (uiLobbyViewModel) uiLobbyViewModel->SetChapter(chapterID);
    UISystem::uiKit->CloseUI<UILobbyLevelSelectView>();
}

class UILobbyLevelItemView final : public UISubPanelOf<UILobbyLevelItemViewModel> {
public:
    Required<Text> txtStageName;
    Required<ImageEx> imgLevelItem;
    Required<RectTransform> tEnemyRoot;
    Required<Button> btnLevelDetail, btnSelectLevel;
    RR_FIELDS(txtStageName, imgLevelItem, tEnemyRoot, btnLevelDetail, btnSelectLevel)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.stageName, txtStageName);
        BindGray(vm.isLocked, imgLevelItem);
        OnChange(vm.enemyID, [this](int id) { GUICharacterUtils::LoadGUICharacter(id, *tEnemyRoot); });
        BindClick(btnLevelDetail, &ViewModel::OnBtnLevelDetailEvent);
        BindClick(btnSelectLevel, &ViewModel::OnBtnSelectLevelEvent);
    }
};
RR_REGISTER_PART(UILobbyLevelItemView);

class UILobbyLevelSelectView final : public UIPanelOf<UILobbyLevelSelectViewModel> {
public:
    Required<Button> btnBgClose, btnClose, btnGotoLatestLevel, btnPreChapter, btnNextChapter;
    Required<Text> txtLatestLevelName, txtChapterName;
    Required<AlertCircle> acPreChapter, acNextChapter;
    RR_FIELDS(btnBgClose, btnClose, btnGotoLatestLevel, btnPreChapter, btnNextChapter, txtLatestLevelName,
              txtChapterName, acPreChapter, acNextChapter)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.latestLevelName, txtLatestLevelName);
        BindText(vm.chapterName, txtChapterName);
        BindChapterBadge(vm.preChapterIDs, acPreChapter);
        BindChapterBadge(vm.nextChapterIDs, acNextChapter);
        BindClick(btnBgClose, &ViewModel::OnBtnCloseEvent);
        BindClick(btnClose, &ViewModel::OnBtnCloseEvent);
        BindClick(btnGotoLatestLevel, &ViewModel::OnBtnGotoLatestLevelEvent);
        BindClick(btnPreChapter, &ViewModel::OnBtnPreChapterEvent);
        BindClick(btnNextChapter, &ViewModel::OnBtnNextChapterEvent);
    }

    // One badge stands for a whole list: it is bound to the alert path of each chapter as its ID
    // is added, and taken off that path as the ID is removed. Changes to the lists therefore have
    // to go through Add and Remove to keep the badge in step.
    void BindChapterBadge(BindableList<int>& chapterIDs, const Handle<AlertCircle>& badge) {
        chapterIDs.OnAdd = Weak([this, badge](int, int id) { BindBadge(badge, AlertPaths::Chapter(id)); });
        chapterIDs.OnRemove = Weak([badge](int id, int) {
            AlertCircleSystem::Instance()->UnregisterCallback(AlertPaths::Chapter(id), *badge);
        });
    }
};
RR_REGISTER_VIEW(UILobbyLevelSelectView, "UILobby/UILobbyLevelSelect");

}  // namespace rr
