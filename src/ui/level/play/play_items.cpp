/*
 * Keeps the small elements of the play screen up to date and binds them to their widgets. The
 * skill line and the goal poll the running level in OnUpdate and write what they find into
 * bindable properties, which the views at the end pass on. The gold popup is driven from outside
 * through PopUp and takes itself down by a timer. When the level's data is not there, an update
 * returns early and leaves the last values showing.
 */
#include "ui/level/play/play_items.h"

#include "app/reactive/reactives.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character_rosters.h"
#include "presentation/tweens/widget_tweens.h"
#include "skills/auto_skill.h"
#include "tables/rows/unit_rows.h"
#include "ui/framework/view.h"
#include "ui/level/running_level.h"
#include "ui/widgets/pointer_parts.h"

namespace rr {

// Fixes which skill the line stands for and loads its pictures once. The changing numbers come
// from OnUpdate, which finds its entry by groupID, while the screen recognises an existing line by
// skillID.
void UIPlaySkillBtnViewModel::Show(const CharacterSkillPanelInfo& skill, const ExcelLevelSpawnLv& unit) {
    skillID = skill.skillInfo.skillID;
    groupID = skill.groupID;
    txtDamagePct = "0%";
    Pictures::Load(*this, skillIcon, Pictures::Icon(unit.icon));
    Pictures::Load(*this, qualityTex, Pictures::ChassisFrame(unit));
}

void UIPlaySkillBtnViewModel::OnUpdate() {
    const auto* skills = RunningLevel::Singleton<CharacterSkillPanelInfos>();
    if (!skills) return;

    // One pass collects both the damage of all groups and that of this one. With damages of 30, 50
    // and 20, the group with 50 gets a share of 0.5, a half-filled slider and "50%".
    float total = 0, own = 0;
    for (const CharacterSkillPanelInfo& skill : skills->skillInfos) {
        total += static_cast<float>(skill.damage);
        if (skill.groupID != groupID) continue;
        own = static_cast<float>(skill.damage);
        // Levels are stored from zero, so a stored 0 is shown as 1.
        txtSkillLevel = std::to_string(skill.skillLevel + 1);
    }
    // Before any damage is dealt the total is zero, and the division would give no usable number.
    damage = total != 0 ? own / total : 0;
    txtDamage = FormatNumber(own, "G");
    txtDamagePct = FormatPattern("{0:F0}%", damage.Value() * 100);
}

void UIPlayGoldDeltaItemViewModel::PopUp(int64_t gain) {
    constexpr float kSecondsShown = 0.5f;
    goldDelta = FormatPattern("+ {0}", gain);
    show.ChangeValue(true);
    // The callback holds a bare this, so the timer is kept in a member that OnExitGUI can stop
    // before the view model goes.
    timer_ = TimerReactive::Timer(kSecondsShown, 1)->ToDo([this](auto&) { show = false; });
}

void UIPlayLevelGoalItemViewModel::OnUpdate() {
    // Goals other than the followed one keep the state they were created with. Once loseActive is
    // set the check ends here, so healing back to full does not win the star back.
    if (index != kUnhurtIndex || loseActive.Value()) return;
    const auto* players = RunningLevel::Singleton<PlayerEntities>();
    if (!players || players->playerEntities.empty()) return;
    const auto* player = RunningLevel::Find<CharacterAtbTree>(players->playerEntities.front());
    // Any health below the maximum counts as hurt: 99 of 100 loses the goal, 100 of 100 keeps it.
    if (!player || player->GetAtb(AtbType::Hp) >= player->GetAtb(AtbType::MaxHp)) return;
    winActive = false;
    loseActive = true;
}

class UIPlaySkillBtnView final : public UISubPanelOf<UIPlaySkillBtnViewModel> {
public:
    Required<Image> skillIcon, skillCD, imgQuality;
    Required<Slider> sliderDamage;
    Required<Text> txtDamage, txtSkillLevel, txtDamagePct;
    Required<Button> skillButton;
    Required<UILongPressHandle> longPressHandle;
    RR_FIELDS(skillIcon, skillCD, imgQuality, sliderDamage, txtDamage, txtSkillLevel, txtDamagePct, skillButton,
              longPressHandle)

private:
    void Bind(ViewModel& vm) override {
        BindImage(vm.skillIcon, skillIcon);
        BindImage(vm.qualityTex, imgQuality);
        BindField(vm.skillCD, skillCD, &Image::fillAmount);
        BindActive(vm.skillCDActive, skillCD);
        BindField(vm.damage, sliderDamage, &Slider::value);
        BindText(vm.txtDamage, txtDamage);
        BindText(vm.txtSkillLevel, txtSkillLevel);
        BindText(vm.txtDamagePct, txtDamagePct);
        BindClick(skillButton, &ViewModel::OnSkillButtonEvent);
        // The handler refers to vm, so the subscription must not outlast the binding.
        KeepWhileBound(sliderDamage->onValueChanged.Subscribe([&vm](float value) { vm.OnSliderDamageEvent(value); }));
    }

    // The press state is polled from the handle and copied to the view model at every panel
    // update.
    void OnPanelUpdate() override { BindContext()->isLongPress = longPressHandle->IsLongPress(); }
};
RR_REGISTER_VIEW(UIPlaySkillBtnView, "UIPlay/UPlaySkillBtn");

class UIPlayGoldDeltaItemView final : public UISubPanelOf<UIPlayGoldDeltaItemViewModel> {
public:
    Required<RectTransform> root;
    Required<Text> txtGoldDelta;
    Required<TweenPosition> tweenPos;
    Required<TweenScale> tweenScale;
    RR_FIELDS(root, txtGoldDelta, tweenPos, tweenScale)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.goldDelta, txtGoldDelta);
        OnChange(vm.show, [this](bool show) {
            // The root is switched on before the tweens are started; hiding needs no animation and
            // ends here.
            root->SetActive(show);
            if (!show) return;
            tweenPos->PlayForward();
            tweenScale->PlayForward();
        });
    }
};
RR_REGISTER_VIEW(UIPlayGoldDeltaItemView, "UIPlay/UIPlayGoldDeltaItem");

class UIPlayLevelGoalItemView final : public UISubPanelOf<UIPlayLevelGoalItemViewModel> {
public:
    Required<Image> winStar, loseStar;
    Required<Text> goalText;
    RR_FIELDS(winStar, loseStar, goalText)

private:
    void Bind(ViewModel& vm) override {
        BindActive(vm.winActive, winStar);
        BindActive(vm.loseActive, loseStar);
        BindText(vm.txtGaol, goalText);
    }
};
RR_REGISTER_PART(UIPlayLevelGoalItemView);

}  // namespace rr
