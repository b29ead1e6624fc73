// The pop-up that lists the stages of a chapter and pages through the chapters. The lobby behind it follows at once.
#pragma once

#include "ui/lobby/stages/campaign.h"
#include "ui/lobby/stages/stage_chests.h"

namespace rr {

class UILobbyLevelSelectView;
class UILobbyViewModel;

// One stage of the list.
class UILobbyLevelItemViewModel final : public StageViewModel {
public:
    using StageViewModel::StageViewModel;

    static constexpr std::string_view kTag = "LevelItem";

    BindableProperty<bool> isLocked;
    int levelIndex = 0;          // along its difficulty
    int unlockedLevelIndex = 0;  // of the difficulty's frontier

    void OnEnterGUI() override;
    // Each chest as the profile has it; every chest of a passed stage shows opened.
    void InitAwards() {
        if (const auto labels = AwardLabels()) AddChests(*labels, IsPassed(levelIndex, unlockedLevelIndex));
    }

    void OnBtnSelectLevelEvent() const;
    void OnBtnLevelDetailEvent() const { ShowStrategy(); }
};

class UILobbyLevelSelectViewModel final : public ViewModelBase {
public:
    // The opener fills these three.
    std::shared_ptr<UILobbyViewModel> uiLobbyViewModel;
    int chapterID = 0;
    Frontier frontier;

    BindableProperty<std::string> latestLevelName;  // nothing sets these two, so their labels keep what is authored
    BindableProperty<std::string> chapterName;
    BindableList<int> preChapterIDs;  // whose chests each arrow's badge counts
    BindableList<int> nextChapterIDs;

    void OnEnterGUI() override;
    void OnExitGUI() override;

    void SelectStageID(int stageID) const;

    void OnBtnPreChapterEvent();
    void OnBtnNextChapterEvent();
    void OnBtnGotoLatestLevelEvent() const;
    void OnBtnCloseEvent() const;

private:
    void RefreshCurrentChapter();
    void InitPreNextChapterIDs();
    // `ahead` holds the chapter turned to; `behind` takes the one that is left.
    void TurnTo(int newChapterID, BindableList<int>& ahead, BindableList<int>& behind);
    void ReturnToLobby(int lobbyChapterID, int stageID) const;
};

}  // namespace rr
