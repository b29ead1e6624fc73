// The repeated elements of a unit's details.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

// A word for the kind of unit it is.
class UIChaBuildingChaLabelViewModel final : public ViewModelBase {
public:
    BindableProperty<std::string> label;
};

// One of the units that a mythic unit is made from.
class UIChaBuildingCompositeItemViewModel final : public ViewModelBase {
public:
    BindableProperty<bool> isNotFirst;
    BindableProperty<std::string> portraitPath, qualityPath;
};

// Something that a unit gains at one of its levels.
struct LevelMilestone : ViewModelBase {
    BindableProperty<bool> isLocked;
    BindableProperty<bool> isNextLevel;  // and the player has the materials for that level
};

class UIChaBuildingSkillIconViewModel final : public LevelMilestone {
public:
    int skillID = 0;
    BindableProperty<std::string> skillIconPath;

    void OnBtnSkillEvent();
    void ShowSkillBubble(bool show);
};

class UIChaBuildingLevelDevViewModel final : public LevelMilestone {
public:
    BindableProperty<int> level;
    BindableProperty<std::string> entryDesc;
};

}  // namespace rr
