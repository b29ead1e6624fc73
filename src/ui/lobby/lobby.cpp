/*
 * Builds the lobby's main screen around one chapter and starts the stage chosen there. Entry finds
 * how far the player has come in the normal and in the difficult chain, then shows the normal
 * chain's last unlocked chapter. Changing the chapter goes through SetChapter, which clears the
 * panels and adds the previous button, the stages and the next button anew. The selected panel and
 * stageID are kept in step by SelectLevel, and the battle button sends stageID on with the level's
 * path.
 */
#include "ui/lobby/lobby.h"

#include "level/level_messages.h"
#include "progress/alert_callback_register.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_index.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/lobby/lobby_bars.h"
#include "ui/lobby/quests/quest_screen.h"
#include "ui/lobby/stages/chapter_buttons.h"
#include "ui/lobby/stages/stage_panel.h"

namespace rr {

namespace {

const ExcelIndexReorganize& Index() { return ExcelIndexReorganize::Instance(); }

int LastUnlockedStageID(const ExcelLevelChapter& chapter) {
    const ExcelLevelStages* stage = Campaign::FindLastUnlockedLevelStages(chapter).stage;
    // 0 stands for a chapter in which no stage is unlocked.
    return stage ? stage->id : 0;
}

}  // namespace

void UILobbyViewModel::OnEnterGUI() {
    // OnExitGUI removes the panels but leaves this pointer, so it may still hold one from the last
    // visit.
    selectedLevelInfo_.reset();
    AddSubViewModel<UILobbyMenusViewModel>(UILobbyMenusViewModel::kTag)->parentType = TypeName<UILobbyView>();
    AddSubViewModel<UILobbyTopViewModel>(UILobbyTopViewModel::kTag);
    if (!GameProfileManager::Instance()->Profile())
        return LogError("[UILobbyViewModel.OnEnterGUI] GameProfile is null!");

    const ExcelLevelChapter* normal = Campaign::FindLastUnlockedChapter(Index().firstChapterID);
    const ExcelLevelChapter* difficult = Campaign::FindLastUnlockedChapter(Index().firstDifficultID);
    if (!normal || !difficult) return;
    // Must be set before SetChapter, because AddStages looks up the frontier for the panels it
    // fills.
    frontier_ = {LastUnlockedStageID(*normal), LastUnlockedStageID(*difficult)};
    SetChapter(normal->id);
    // The chapter shown is a normal one, so the switch says so, also after the difficult one was chosen before.
    difficulty.ChangeValue(ChapterDifficulty::Normal);
}

void UILobbyViewModel::OnExitGUI() {
    ClearSubViewModel<UILobbyMenusViewModel>(UILobbyMenusViewModel::kTag);
    ClearSubViewModel<UILobbyTopViewModel>(UILobbyTopViewModel::kTag);
    ClearChapter();
}

// Leaves selectedLevelInfo_ alone. The shared pointer keeps the removed panel alive until the
// selection changes.
void UILobbyViewModel::ClearChapter() {
    ClearSubViewModel<UILobbyLevelInfoViewModel>(Tag::TagUILobbyLevelInfo);
    ClearSubViewModel<UILobbyPreChapterViewModel>(Tag::TagUILobbyPreChapter);
    ClearSubViewModel<UILobbyNextChapterViewModel>(Tag::TagUILobbyNextChapter);
}

void UILobbyViewModel::SetChapter(int chapterID) {
    currentChapterID_ = chapterID;
    RefreshCurrentChapter();
}

// Adds the parts in order and stops at the first one that fails, so a chapter without usable
// stages gets no next button and no new selection. The stage panels have to be there before
// ChooseStageToStart, which searches them for the one to select.
void UILobbyViewModel::RefreshCurrentChapter() {
    ClearChapter();
    const ExcelLevelChapter* chapter = ExcelLevelChapter::Find(currentChapterID_);
    if (!chapter) {
        return LogError("[UILobbyViewModel.OnBtnActivityEvent] Fail to find ExcelLevelChapter: {}", currentChapterID_);
    }
    const auto chapterIndex = Index().chapterIDToChapterIndex.Find(chapter->id);
    if (!chapterIndex) {
        return LogError("[UILobbyViewModel.RefreshCurrentChapter] Could not find chapter index by chapter id: {}!",
                        chapter->id);
    }
    AddPreChapter();
    const auto unlocked = AddStages(*chapter, *chapterIndex);
    if (!unlocked) return;
    AlertCircleSystem::Instance()->Update(AlertPaths::Chapter(chapter->id));
    ChooseStageToStart(*chapter, *unlocked);
    AddNextChapter(*chapter);
}

void UILobbyViewModel::AddPreChapter() {
    const auto previousID = Index().chapterIDToPreChapterID.Find(currentChapterID_);
    const ExcelLevelChapter* previous = previousID ? ExcelLevelChapter::Find(*previousID) : nullptr;
    const auto button = AddSubViewModel<UILobbyPreChapterViewModel>(Tag::TagUILobbyPreChapter);
    // The button is told by the difficulty chosen, not by the chain of the chapter shown.
    const auto isFirstOf = [this](ChapterDifficulty chosen, int firstID) {
        return difficulty.Value() == chosen && currentChapterID_ == firstID;
    };
    button->isNotFirstChapter = !isFirstOf(ChapterDifficulty::Normal, Index().firstChapterID) &&
                                !isFirstOf(ChapterDifficulty::Difficult, Index().firstDifficultID) &&
                                Index().firstChapterID != 0;
    // The button model is added even when no chapter comes before; its name and ID then keep their
    // defaults.
    if (!previous) return;
    button->preChapterName = Campaign::ChapterName(*previous);
    button->preChapterID = previous->id;
}

std::optional<UnlockedStage> UILobbyViewModel::AddStages(const ExcelLevelChapter& chapter, int chapterIndex) {
    // The frontier belongs to the chain that the chapter is part of, whereas the stage looked up
    // below is the last one unlocked in this chapter. In a chapter completed long ago the two
    // differ.
    const auto frontierIndex = Index().levelIDToLevelIndex.Find(frontier_.Of(chapter));
    if (!frontierIndex) {
        LogError("[UILobbyViewModel.RefreshCurrentChapter] Could not find stage index by level id: {}!",
                 frontier_.Of(chapter));
        return std::nullopt;
    }
    const UnlockedStage unlocked = Campaign::FindLastUnlockedLevelStages(chapter);
    const auto stages = Index().chapterIDToStages.Find(chapter.id);
    if (stages.empty()) {
        LogError("[UILobbyViewModel.RefreshCurrentChapter] Could not find stage list by chapter id: {}!", chapter.id);
        return std::nullopt;
    }
    for (const ExcelLevelStages* stage : stages) {
        // The stage's ID goes in as the panel's argument; SelectLevel later finds the panel by its
        // levelID.
        const auto panel = AddSubViewModel<UILobbyLevelInfoViewModel>(Tag::TagUILobbyLevelInfo, stage->id);
        const auto levelIndex = Campaign::LevelIndexOf(*stage);
        // Gives up on the whole list, not just on this stage; panels added before it stay.
        if (!levelIndex) return std::nullopt;
        panel->levelIndex = *levelIndex;
        panel->unlockedLevelIndex = *frontierIndex;
        panel->stageName = Campaign::StageLabel(chapter, chapterIndex, *levelIndex);
        panel->enemyID = stage->enemyModel;
        panel->InitAwards();
    }
    return unlocked;
}

// There are three cases. A chapter with an unlocked stage gets that stage selected. In a chapter
// that is locked throughout, no panel is selected, but stageID names the stage that unlocks the
// chapter, so the battle button leads there. Anything else is logged.
void UILobbyViewModel::ChooseStageToStart(const ExcelLevelChapter& chapter, const UnlockedStage& unlocked) {
    // Drops the selection from the chapter shown before. Otherwise stageID could go on naming a
    // stage that is no longer on the screen.
    SelectLevel(nullptr);
    if (unlocked.stage) return SelectLevel(unlocked.stage->id);
    if (const auto unlocking = Campaign::UnlockingStageID(chapter); unlocking && unlocked.allLocked) {
        stageID = *unlocking;
        return;
    }
    LogError("[UILobbyViewModel.OnEnterGUI] Fail to find unlocked stage in chapter id: {}!", chapter.id);
}

void UILobbyViewModel::AddNextChapter(const ExcelLevelChapter& chapter) {
    using State = UILobbyNextChapterViewModel::State;
    const ExcelLevelChapter* next = ExcelLevelChapter::Find(chapter.nextChapter);
    // The last chapter of a chain names no existing successor and gets no button.
    if (!next) return;
    const auto unlocking = Campaign::UnlockingStageID(*next);
    const auto button = AddSubViewModel<UILobbyNextChapterViewModel>(Tag::TagUILobbyNextChapter);
    // A next chapter for which no unlocking stage is found counts as locked. Otherwise it opens as
    // soon as that stage is completed.
    button->isNextChapterUnlocked = unlocking && GameProfileManager::Instance()->IsLevelCompleted(*unlocking);
    button->nextChapterName = Campaign::ChapterName(*next);
    button->state = button->isNextChapterUnlocked ? State::None : State::Lock;
    button->nextChapterID = next->id;
}

// Takes the old selection back before it sets the new one, so at most one panel is marked. Null
// just deselects. stageID returns to 0 only if a panel was selected; one set for a locked chapter
// stays until another stage is chosen.
void UILobbyViewModel::SelectLevel(UILobbyLevelInfoViewModel* levelInfo) {
    if (const auto earlier = std::exchange(selectedLevelInfo_, nullptr)) {
        earlier->isLevelSelected = false;
        stageID = 0;
    }
    if (!levelInfo) return;
    // Holds a share of the panel, which therefore has to be owned by a shared pointer already; the
    // ones added through AddSubViewModel are.
    selectedLevelInfo_ = std::static_pointer_cast<UILobbyLevelInfoViewModel>(levelInfo->shared_from_this());
    levelInfo->isLevelSelected = true;
    stageID = levelInfo->levelID;
}

// If no panel has this ID, the current selection stays as it is.
void UILobbyViewModel::SelectLevel(int levelID) {
    for (const auto& panel : SubViewModels<UILobbyLevelInfoViewModel>(Tag::TagUILobbyLevelInfo)) {
        if (panel->levelID == levelID) return SelectLevel(panel.get());
    }
}

void UILobbyViewModel::OnBtnBattleEvent() const {
    // Goes by stageID and not by the selected panel, so it also works for a locked chapter, where
    // no panel is selected.
    const ExcelLevelStages* stage = ExcelLevelStages::Find(stageID);
    if (!stage)
        return LogError("[UILobbyViewModel.OnBtnBattleEvent] Fail to find ExcelLevelStages with id {}", stageID);
    const std::string path = Campaign::LevelConfigPath(*stage);
    // A path that does not fit is refused with a log entry, since a shortened one would name a
    // different file.
    if (path.size() > FixedText64::kCapacity) {
        return LogError("[UILobbyViewModel.OnBtnBattleEvent] {} is longer than {} bytes", path, FixedText64::kCapacity);
    }
    EventManager::Dispatch(EventIDs::EventExitLobbyEnterLevel, EnterLevelMsg{stageID, path}, true);
}

// Looks in the group of the chapter on screen for the first chapter with the wanted difficulty, so
// the player lands on its counterpart and not at the start of the other chain. Without a
// counterpart, both the chapter and the switch stay as they are.
void UILobbyViewModel::SwitchDifficulty(ChapterDifficulty wanted) {
    const ExcelLevelChapter* current = ExcelLevelChapter::Find(currentChapterID_);
    if (!current) return;
    for (const ExcelLevelChapter* chapter : Index().chapterGroupIDToChapters.Find(current->chapterGroupID)) {
        if (ChapterDifficulty{chapter->difficulty} != wanted) continue;
        SetChapter(chapter->id);
        difficulty = wanted;
        return;
    }
}

void UILobbyViewModel::OnBtnActivityEvent() const { UISystem::uiKit->ShowUI<UIQuestView>(); }

class UILobbyView final : public UIPanelOf<UILobbyViewModel> {
public:
    Required<Button> btnBattle, btnNormal, btnDifficult, btnOtherMenu, btnRecruit, btnActivity;
    // Each stands in for its button while that difficulty is the one shown.
    Required<RectTransform> tNormalNotSelected, tDifficultNotSelected;
    RR_FIELDS(btnBattle, btnNormal, btnDifficult, btnOtherMenu, btnRecruit, btnActivity, tNormalNotSelected,
              tDifficultNotSelected)

private:
    void Bind(ViewModel& vm) override {
        // While Normal is shown, btnDifficult and tNormalNotSelected are active and the other two
        // are hidden; Difficult turns all four round. So the only difficulty button that can be
        // pressed is the one that leads to the other difficulty.
        OnChange(vm.difficulty, [this](ChapterDifficulty shown) {
            const bool normal = shown == ChapterDifficulty::Normal;
            btnDifficult->SetActive(normal);
            btnNormal->SetActive(!normal);
            tNormalNotSelected->SetActive(normal);
            tDifficultNotSelected->SetActive(!normal);
        });
        BindClick(btnBattle, &ViewModel::OnBtnBattleEvent);
        BindClick(btnNormal, &ViewModel::OnBtnNormalEvent);
        BindClick(btnDifficult, &ViewModel::OnBtnDifficultEvent);
        BindClick(btnOtherMenu, &ViewModel::OnBtnOtherMenuEvent);
        BindClick(btnRecruit, &ViewModel::OnBtnRecruitEvent);
        BindClick(btnActivity, &ViewModel::OnBtnActivityEvent);
    }
};
RR_REGISTER_VIEW(UILobbyView, "UILobby/UILobby");

}  // namespace rr
