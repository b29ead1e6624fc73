/*
 * Fills the result screen when it opens and takes the player back to the lobby from it. OnEnterGUI
 * turns the level's damage figures into one line per skill, pauses the level and adds the rewards;
 * OnExitGUI empties both lists. The views bind these values to widgets, and the panel's three
 * buttons all lead to GotoLobby, which lifts the pauses and leaves the level.
 */
#include "ui/level/result_screen.h"

#include "engine/core/format.h"
#include "engine/math/integer.h"
#include "level/level_manager.h"
#include "skills/auto_skill.h"
#include "tables/rows/skill_rows.h"
#include "ui/framework/view.h"
#include "ui/level/running_level.h"
#include "ui/widgets/prop_item.h"

namespace rr {

void UIPlayResultViewModel::OnEnterGUI() {
    constexpr float kRewardScale = 0.7f;
    const auto* skills = RunningLevel::Singleton<CharacterSkillPanelInfos>();
    // Without damage figures the method ends here, before the time, the lines, the pause and the
    // rewards.
    if (!skills) return;
    persistInTime = FormatPattern("坚持时间：{0} 秒", ToInt(LevelManager::Instance()->LevelTime()));

    // The total needs a pass of its own, because the first line's share already depends on it.
    int64_t total = 0;
    for (const CharacterSkillPanelInfo& skill : skills->skillInfos) total += skill.damage;
    for (const CharacterSkillPanelInfo& skill : skills->skillInfos) {
        const auto line = AddSubViewModel<UIPlayResultDamageInfoViewModel>(TagUIPlayResultDamageInfo);
        // Damage of 300 and 100 gives shares of 0.75 and 0.25. The casts come before the division,
        // as whole numbers would give 0 for both. If no skill did damage, the share is 0 instead
        // of a division by zero.
        line->fDamage = total != 0 ? static_cast<float>(skill.damage) / static_cast<float>(total) : 0;
        line->txtDamage = std::to_string(skill.damage);
        // A skill without a table row keeps its line and its damage, but gets no icon.
        if (const ExcelSkill* row = ExcelSkill::Find(skill.skillInfo.skillID)) {
            Pictures::Load(*line, line->icon, Pictures::Icon(row->icon));
        }
    }

    // GotoLobby lifts this pause; OnExitGUI does not.
    RunningLevel::Pause(PauseFlag::PlayReward);
    for (const LevelReward& reward : levelRewards) {
        AddSubViewModel<UIPropItemViewModel>(TagUIPropItem)->Show(reward.itemID, reward.itemCount, kRewardScale);
    }
}

// Opening adds to both lists, so without this a second opening would add to the entries of the
// first.
void UIPlayResultViewModel::OnExitGUI() {
    ClearSubViewModel<UIPropItemViewModel>(TagUIPropItem);
    ClearSubViewModel<UIPlayResultDamageInfoViewModel>(TagUIPlayResultDamageInfo);
}

// Lifts two pauses: the one from OnEnterGUI and the one under LevelEndSystem, which this screen
// did not set. Both go before Leave, which closes the screens. Being static, it touches no view
// model that might be gone by then.
void UIPlayResultViewModel::GotoLobby() {
    RunningLevel::Resume(PauseFlag::PlayReward);
    RunningLevel::Resume(PauseFlag::LevelEndSystem);
    RunningLevel::Leave();
}

class UIPlayResultView final : public UIPanelOf<UIPlayResultViewModel> {
public:
    Required<Image> imgExpProgress;
    Required<Text> txtExpProgress, txtExpLevel, txtPersistInTime;
    Required<Button> btnExit, btnClaim, btnClaimAD;
    RR_FIELDS(imgExpProgress, txtExpProgress, txtExpLevel, txtPersistInTime, btnExit, btnClaim, btnClaimAD)

private:
    void Bind(ViewModel& vm) override {
        BindField(vm.expProgress, imgExpProgress, &Image::fillAmount);
        BindText(vm.txtExpProgress, txtExpProgress);
        BindText(vm.txtExpLevel, txtExpLevel);
        BindText(vm.persistInTime, txtPersistInTime);
        for (const auto& button : {btnExit, btnClaim, btnClaimAD}) {
            // GotoLobby is static and so not a member function pointer like the handlers bound
            // elsewhere; the lambda adapts it.
            BindClick(button, [](ViewModel&) { ViewModel::GotoLobby(); });
        }
    }
};
RR_REGISTER_VIEW(UIPlayResultView, "UIPlayResult/UIPlayResult");

class UIPlayResultDamageInfoView final : public UISubPanelOf<UIPlayResultDamageInfoViewModel> {
public:
    Required<Slider> sliderDamage;
    Required<Text> txtDamage;
    Required<Image> imgSkillIcon;
    RR_FIELDS(sliderDamage, txtDamage, imgSkillIcon)

private:
    void Bind(ViewModel& vm) override {
        BindField(vm.fDamage, sliderDamage, &Slider::value);
        BindText(vm.txtDamage, txtDamage);
        BindImage(vm.icon, imgSkillIcon);
    }
};
// Registered as a part, with no template path given, unlike the panel above.
RR_REGISTER_PART(UIPlayResultDamageInfoView);

class UIPlayResultRewardItemView final : public UISubPanelOf<UIPlayResultRewardItemViewModel> {
public:
    Required<Image> imgGlow, imgIcon;
    Required<RectTransform> bonus;
    Required<Text> txtReward;
    RR_FIELDS(imgGlow, imgIcon, bonus, txtReward)

private:
    void Bind(ViewModel& vm) override {
        BindActive(vm.showGlow, imgGlow);
        BindImage(vm.icon, imgIcon);
        BindActive(vm.showBonus, bonus);
        BindText(vm.txtReward, txtReward);
    }
};
RR_REGISTER_PART(UIPlayResultRewardItemView);

}  // namespace rr
