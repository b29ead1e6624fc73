#include "ui/widgets/skill_bubble.h"

#include "ui/framework/view.h"

namespace rr {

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

    void OnEnter() override { Transform().SetAnchoredPosition({0, kGapAboveIcon}); }
};
RR_REGISTER_VIEW(UISkillBubbleView, "UISkillBubble/UISkillBubble");

}  // namespace rr
