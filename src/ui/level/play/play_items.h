// The small repeated elements of the play screen.
#pragma once

#include "app/reactive/async_reactive.h"
#include "ui/widgets/pictures.h"

namespace rr {

struct CharacterSkillPanelInfo;

// A line of the skill list: a unit group's skill level and its share of the damage. It only informs.
class UIPlaySkillBtnViewModel final : public ViewModelBase {
public:
    BindableProperty<float> skillCD;
    BindableProperty<bool> skillCDActive;
    BindableSprite skillIcon;
    BindableProperty<float> damage;  // in [0, 1]
    BindableProperty<std::string> txtDamage;
    BindableProperty<std::string> txtSkillLevel;
    BindableProperty<bool> isLongPress;
    BindableProperty<std::string> txtDamagePct;
    BindableSprite qualityTex;
    int groupID = 0;
    int skillID = 0;

    void Show(const CharacterSkillPanelInfo& skill, const ExcelLevelSpawnLv& unit);
    void OnUpdate() override;

    void OnSkillButtonEvent() {}
    void OnSliderDamageEvent(float) {}
};

// "+ 12" beside the gold. It hides itself half a second after it was last shown.
class UIPlayGoldDeltaItemViewModel final : public ViewModelBase {
public:
    BindableProperty<std::string> goldDelta;
    BindableProperty<bool> show;

    void PopUp(int64_t gain);
    void OnExitGUI() override { timer_.Stop(); }

private:
    ScopedReactive timer_;
};

class UIPlayLevelGoalItemViewModel final : public ViewModelBase {
public:
    // The one goal that is followed: it is lost for good when the player is first hurt.
    static constexpr int kUnhurtIndex = 1;

    BindableProperty<bool> winActive, loseActive;
    BindableProperty<std::string> txtGaol;
    int index = 0;

    void OnUpdate() override;
};

}  // namespace rr
