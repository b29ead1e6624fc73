/*
 * Binds the small repeated elements of the unit details panel: a label, a composite item, a skill
 * icon and a level entry. Each view copies the properties of its view model into widgets. The
 * skill icon and the level entry both derive from LevelMilestone, so they share ShowMilestone to
 * draw their locked and next-level marks. A click on a skill icon goes up to the parent detail
 * view model, which takes the icon itself as the selection.
 */
#include "ui/lobby/roster/unit_details_items.h"

#include "ui/framework/view.h"
#include "ui/lobby/roster/unit_details.h"
#include "ui/widgets/skill_bubble.h"

namespace rr {
namespace {

// What the next level brings is framed, where the rest of what is locked is shaded.
void ShowMilestone(const LevelMilestone& milestone, Image& padlock, RectTransform& shade, Image& frame) {
    // A locked entry that is the next level gets padlock and frame but no shade; a locked one that
    // isn't gets padlock and shade. Since isNextLevel also needs the materials, the coming level
    // stays shaded until they are there.
    padlock.SetActive(milestone.isLocked.Value());
    shade.SetActive(milestone.isLocked.Value() && !milestone.isNextLevel.Value());
    frame.SetActive(milestone.isNextLevel.Value());
}

}  // namespace

void UIChaBuildingSkillIconViewModel::OnBtnSkillEvent() {
    if (auto* details = Parent<UIChaBuildingDetailViewModel>()) {
        // shared_from_this() yields a pointer to the base type, hence the cast. It needs this
        // object to be owned by a shared_ptr already.
        details->SetSelectSkill(std::static_pointer_cast<UIChaBuildingSkillIconViewModel>(shared_from_this()));
    }
}

void UIChaBuildingSkillIconViewModel::ShowSkillBubble(bool show) {
    UISkillBubbleViewModel::ShowOver(*this, skillID, show);
}

class UIChaBuildingChaLabelView final : public UISubPanelOf<UIChaBuildingChaLabelViewModel> {
public:
    Required<Text> txtLabel;
    RR_FIELDS(txtLabel)

private:
    void Bind(ViewModel& vm) override { BindText(vm.label, txtLabel); }
};
RR_REGISTER_VIEW(UIChaBuildingChaLabelView, "UIChaBuilding/UIChaBuildingChaLabel");

class UIChaBuildingCompositeItemView final : public UISubPanelOf<UIChaBuildingCompositeItemViewModel> {
public:
    Required<Image> imgPlus;
    Required<ImageEx> imgPortrait, imgQuality;
    RR_FIELDS(imgPlus, imgPortrait, imgQuality)

private:
    void Bind(ViewModel& vm) override {
        BindActive(vm.isNotFirst, imgPlus);
        BindImage(vm.portraitPath, imgPortrait);
        BindImage(vm.qualityPath, imgQuality);
    }
};
RR_REGISTER_VIEW(UIChaBuildingCompositeItemView, "UIChaBuilding/UIChaBuildingCompositeItem");

class UIChaBuildingSkillIconView final : public UISubPanelOf<UIChaBuildingSkillIconViewModel> {
public:
    Required<ImageEx> imgSkillIcon;
    Required<Button> btnSkill;
    Required<Image> imgLock, imgNextLevelFocus;
    Required<RectTransform> tLock;
    RR_FIELDS(imgSkillIcon, btnSkill, imgLock, imgNextLevelFocus, tLock)

private:
    void Bind(ViewModel& vm) override {
        BindImage(vm.skillIconPath, imgSkillIcon);
        // The shade depends on both flags, so a change of either redraws all three marks. The
        // handler keeps a reference to vm, which has to outlive the binding.
        OnAnyChange([this, &vm] { ShowMilestone(vm, *imgLock, *tLock, *imgNextLevelFocus); }, vm.isLocked,
                    vm.isNextLevel);
        BindClick(btnSkill, &ViewModel::OnBtnSkillEvent);
    }
};
RR_REGISTER_VIEW(UIChaBuildingSkillIconView, "UIChaBuilding/UIChaBuildingSkillIcon");

class UIChaBuildingLevelDevView final : public UISubPanelOf<UIChaBuildingLevelDevViewModel> {
public:
    Required<Text> txtLevel, txtEntryContent;
    Required<Image> imgLock, imgNextLevelFocus;
    Required<RectTransform> tLock;
    RR_FIELDS(txtLevel, txtEntryContent, imgLock, imgNextLevelFocus, tLock)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.level, txtLevel, "Lv.{0}");
        BindText(vm.entryDesc, txtEntryContent);
        OnAnyChange([this, &vm] { ShowMilestone(vm, *imgLock, *tLock, *imgNextLevelFocus); }, vm.isLocked,
                    vm.isNextLevel);
    }
};
RR_REGISTER_VIEW(UIChaBuildingLevelDevView, "UIChaBuilding/UIChaBuildingLevelDev");

}  // namespace rr
