// The play screen's list of the units on the train, where the player inspects, merges and removes them. It is made
// afresh at every opening, and the level goes on behind it.
#pragma once

#include "ui/framework/view_model.h"
#include "ui/level/running_level.h"

namespace rr {

class UIPlayTrainNodeViewModel final : public ViewModelBase {
public:
    BindableProperty<bool> isSelected;
    BindableProperty<std::string> qualityPath;
    BindableProperty<std::string> portraitPath;
    BindableProperty<bool> canMerge;
    TrainRider unit;
    Entity other1, other2;  // the carriages it would merge with

    void OnBtnNodeEvent();
    void OnBtnMergeBtnEvent();
    // Takes the unit off the train for a refund.
    void OnBtnDeleteBtnEvent();
};

class UIPlayTrainNodeEmptyViewModel final : public ViewModelBase {};

class UIPlayTrainSkillButtonViewModel final : public ViewModelBase {
public:
    BindableProperty<bool> isSelected;
    BindableProperty<std::string> skillIconPath;
    int skillID = 0;

    void OnBtnSkillEvent();
};

class UIPlayTrainPanelViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view TagUIPlayTrainNode = "TrainNode";
    static constexpr std::string_view TagUIPlayTrainSkillButton = "TrainSkill";
    static constexpr std::string_view TagUIPlayTrainNodeEmpty = "TrainNodeEmpty";

    // What the unit was spawned with, and what it has gained since.
    template <class T>
    struct Attribute {
        BindableProperty<std::string> iconPath;
        BindableProperty<T> baseValue, addValue;
    };

    BindableProperty<bool> showTrainNodeInfo;
    BindableProperty<std::string> portraitPath;
    BindableProperty<std::string> qualityPath;
    BindableProperty<std::string> characterName;
    Attribute<int64_t> atb1;  // attack
    Attribute<float> atb2;    // range
    Attribute<float> atb3;    // cooldown
    BindableProperty<std::string> skillName, skillDesc;

    void OnEnterGUI() override { RefreshTrainNodes(); }
    void OnExitGUI() override { ClearTrainNodes(); }
    void OnUpdate() override;

    void OnBtnCloseEvent();
    // Best quality first. The first of every three alike can be merged, and nothing is selected.
    void RefreshTrainNodes();
    // Both take null.
    void SetSelectTrainNode(UIPlayTrainNodeViewModel* trainNodeVM);
    void SetSelectSkill(UIPlayTrainSkillButtonViewModel* skillVM);

private:
    void ClearTrainNodes();
    bool ShowUnit(const TrainRider& unit);
    bool ShowSkills(Entity passenger);
};

}  // namespace rr
