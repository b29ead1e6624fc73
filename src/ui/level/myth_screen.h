// The player's mythic units, which are not bought but summoned out of the units that their recipes name. It shows the
// train as it was at the opening, and the level goes on behind it.
#pragma once

#include "ui/widgets/pictures.h"

namespace rr {

class UIMythView;
struct TrainRider;

// A mythic unit in the list.
class UIMythLeftInfoViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "LeftInfo";

    int index = 0;
    int spawnID = 0;
    BindableProperty<bool> isSelected;
    BindableProperty<bool> isCollected;
    BindableSprite portrait;
    BindableProperty<std::string> progressText;

    void OnBtnSelectEvent();
};

// A unit that the selected one is made from.
class UIMythCompositeItemViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "CompositeItem";

    BindableSprite portrait;
    BindableSprite qualityTex;
    BindableProperty<bool> alreadyHave, notHave;
};

class UIMythSkillIconViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "SkillIcon";

    int skillID = 0;
    BindableSprite skillIcon;
    BindableProperty<bool> isLocked;

    void ShowSkillBubble(bool show);
    void OnBtnSkillIconEvent();
};

class UIMythViewModel final : public ViewModelBase {
public:
    BindableProperty<std::string> characterName;
    BindableProperty<bool> isCollected;
    BindableProperty<std::string> progressText;
    BindableSprite portrait;
    BindableProperty<bool> showSummonBtn;
    BindableProperty<bool> ownsAny;

    void OnEnterGUI() override { InitLeftInfos(); }
    void OnExitGUI() override;

    void SetSelectID(int index);
    // Null closes the bubble.
    void SetSelectSkill(const UIMythSkillIconViewModel* skillIcon);

    // Marks the selected unit in the save file, which puts it first in the list from the next opening on.
    void OnBtnCollectEvent();
    void OnBtnSummonEvent();
    void OnBtnCloseEvent();

private:
    void InitLeftInfos();
    void LoadPortrait(UIMythLeftInfoViewModel& entry, const ExcelLevelSpawnLv& unit);
    void ShowRecipe(const std::vector<int>& compisiteIDs, const std::vector<TrainRider>& train);
    void ClearDetails();
    std::shared_ptr<UIMythLeftInfoViewModel> SelectedEntry();

    int selectedIndex_ = 0;
};

}  // namespace rr
