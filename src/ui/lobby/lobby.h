// The screen between levels: the stages of one chapter, the ways to the chapters beside it, the two difficulties, and
// the button that starts the selected stage. Every opening shows the furthest chapter of the normal difficulty.
#pragma once

#include "ui/framework/view_model.h"
#include "ui/lobby/stages/campaign.h"

namespace rr {

class UILobbyLevelInfoViewModel;
class UILobbyView;

class UILobbyViewModel final : public ViewModelBase {
public:
    struct Tag {
        static constexpr std::string_view TagUILobbyLevelInfo = "LevelInfo";
        static constexpr std::string_view TagUILobbyPreChapter = "PreChapter";
        static constexpr std::string_view TagUILobbyNextChapter = "NextChapter";
    };

    BindableProperty<ChapterDifficulty> difficulty;  // the two buttons choose it; every opening goes back to normal
    int stageID = 0;                                 // what Battle starts

    int CurrentChapterID() const { return currentChapterID_; }
    // As it was when the screen opened.
    const Frontier& GetFrontier() const { return frontier_; }

    void OnEnterGUI() override;
    void OnExitGUI() override;

    // Shows the chapter afresh, with its last unlocked stage selected.
    void SetChapter(int chapterID);
    // Null only clears the selection.
    void SelectLevel(UILobbyLevelInfoViewModel* levelInfo);
    // Nothing happens for a stage of another chapter.
    void SelectLevel(int levelID);

    void OnBtnBattleEvent() const;
    void OnBtnNormalEvent() { SwitchDifficulty(ChapterDifficulty::Normal); }
    void OnBtnDifficultEvent() { SwitchDifficulty(ChapterDifficulty::Difficult); }
    void OnBtnActivityEvent() const;
    void OnBtnOtherMenuEvent() const {}
    void OnBtnRecruitEvent() const {}

private:
    void RefreshCurrentChapter();
    void ClearChapter();
    void AddPreChapter();
    // Nothing when the chapter cannot be shown; else the stage to select.
    std::optional<UnlockedStage> AddStages(const ExcelLevelChapter& chapter, int chapterIndex);
    void ChooseStageToStart(const ExcelLevelChapter& chapter, const UnlockedStage& unlocked);
    void AddNextChapter(const ExcelLevelChapter& chapter);
    void SwitchDifficulty(ChapterDifficulty wanted);

    std::shared_ptr<UILobbyLevelInfoViewModel> selectedLevelInfo_;
    int currentChapterID_ = 0;
    Frontier frontier_;
};

}  // namespace rr
