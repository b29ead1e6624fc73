/*
 * Shows a skill's name and description in a bubble attached to its icon. ShowOver fills a sub view
 * model from the skill table and the localized texts, and the view binds both strings to its
 * labels when the bubble appears.
 */
#include "ui/widgets/skill_bubble.h"

#include "tables/localization_manager.h"
#include "tables/rows/skill_rows.h"
#include "ui/framework/view.h"

namespace rr {

void UISkillBubbleViewModel::ShowOver(ViewModelBase& icon, int skillID, bool show) {
    // Clearing comes first in every case, so an icon never holds two bubbles under this tag. It is
    // also how a bubble is hidden: `show` false, or an id without a row, ends here with the old
    // one gone.
    icon.ClearSubViewModel<UISkillBubbleViewModel>(kTag);
    const ExcelSkill* skill = ExcelSkill::Find(skillID);
    if (!show || !skill) return;
    const auto bubble = icon.AddSubViewModel<UISkillBubbleViewModel>(kTag);
    bubble->skillName = LocalizationManager::TryGetTextInUI(skill->nameID).value_or("");
    bubble->skillDesc = LocalizationManager::TryGetTextInUI(skill->descriptID).value_or("");
}

class UISkillBubbleView final : public UISubPanelOf<UISkillBubbleViewModel> {
public:
    Required<Text> txtSkillName, txtSkillDesc;
    RR_FIELDS(txtSkillName, txtSkillDesc)

private:
    static constexpr float kGapAboveIcon = 20;

    void Bind(ViewModel& vm) override {
        BindText(vm.skillName, txtSkillName);
        BindText(vm.skillDesc, txtSkillDesc);
    }

    // The offset is measured from the bubble's anchor, so the bubble follows wherever its parent
    // places it.
    void OnEnter() override { Transform().SetAnchoredPosition({0, kGapAboveIcon}); }
};
RR_REGISTER_VIEW(UISkillBubbleView, "UISkillBubble/UISkillBubble");

}  // namespace rr
