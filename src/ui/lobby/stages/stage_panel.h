// One stage in the lobby: its scene, its label, its chests, and whether it is locked, open or passed.
#pragma once

#include "ui/lobby/stages/stage_chests.h"

namespace rr {

class UILobbyLevelInfoViewModel final : public StageViewModel {
public:
    using StageViewModel::StageViewModel;

    static constexpr std::string_view kTagLockItem = "LockItem";

    BindableProperty<int> levelIndex;          // along its difficulty
    BindableProperty<int> unlockedLevelIndex;  // of the frontier
    BindableProperty<bool> isLevelSelected;
    BindableProperty<float> levelProgress;  // nothing sets it
    BindableProperty<int> gotAwardCount;
    BindableProperty<int> awardCount;

    void OnEnterGUI() override;
    void OnExitGUI() override;

    // Once both indices are set. A passed stage shows no chests, and counts them all as got.
    void InitAwards();

    void OnBtnSelectLevelEvent();
    // Opens the chapter list.
    void OnBtnStageInfoEvent() const;
    void OnBtnOpenLevelInfoEvent() const { ShowStrategy(); }

private:
    void OnChestsOpened(int count, bool noneWaits) override;
};

}  // namespace rr
