// A stage's chests. A win earns those whose share of health the player kept; the lobby opens them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tables/rows/stage_rows.h"
#include "ui/framework/view_model.h"

namespace rr {

enum class LevelAwardState { Locked = 1, Opening, Opened };

// One chest.
class UILobbyLevelAwardViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "LevelAward";
    static constexpr std::string_view kTagPropItem = "PropItem";

    BindableProperty<LevelAwardState> state;
    BindableProperty<std::string> awardLabel;
    BindableProperty<int> index;
    BindableProperty<bool> showLockedBubble;
    int totalCount = 0;  // of the stage's chests
    std::vector<Treasure> itemsInfos;

    void OnExitGUI() override;

    void OnBtnOpenAwardEvent() const;
    // Shows what is inside.
    void OnBtnLockedEvent();
    void OnBtnCloseBubbleEvent() { showLockedBubble.ChangeValue(false); }
};

// What the lobby's stage panel and the entry of the chapter list have in common.
class StageViewModel : public ViewModelBase {
public:
    explicit StageViewModel(int stageID = 0) : levelID(stageID) {}

    const int levelID;
    BindableProperty<std::string> stageName;
    BindableProperty<int> enemyID;  // GUICharacter row

    // Grants what is in every earned chest, and saves.
    void OpenAwards();
    void ShowStrategy() const;

protected:
    // One for each chest; none when the chests are not set up at all.
    static std::optional<std::vector<std::string>> AwardLabels();
    // Behind the frontier, with no chest waiting.
    bool IsPassed(int levelIndex, int unlockedLevelIndex) const;
    // As the profile has them, or all opened for a passed stage. Returns how many are opened.
    int AddChests(const std::vector<std::string>& labels, bool passed);

    virtual void OnChestsOpened(int /*count*/, bool /*noneWaits*/) {}
};

}  // namespace rr
