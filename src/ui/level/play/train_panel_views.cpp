/*
 * Binds the train list of the play screen, with its details, unit entries, skill buttons and
 * filler entries, to the view models. Bound properties flow into the widgets as they change, and
 * clicks flow back to the view models' handlers, so selecting, merging and removing are decided
 * there and not here. The registrations tie each view class to its template path.
 */
#include "ui/framework/view.h"
#include "ui/level/play/train_panel.h"

namespace rr {

class UIPlayTrainPanelView final : public UISubPanelOf<UIPlayTrainPanelViewModel> {
public:
    Required<RectTransform> tTrainNodeInfo, tHint;
    Required<ImageEx> imgPortait, imgQuality, imgAtb1Icon, imgAtb2Icon, imgAtb3Icon;
    Required<Text> txtCharacterName, txtAtb1Value, txtAtb2Value, txtAtb3Value, txtSkillName, txtSkillDesc;
    Required<Button> btnClose;
    RR_FIELDS(tTrainNodeInfo, tHint, imgPortait, imgQuality, imgAtb1Icon, imgAtb2Icon, imgAtb3Icon, txtCharacterName,
              txtAtb1Value, txtAtb2Value, txtAtb3Value, txtSkillName, txtSkillDesc, btnClose)

private:
    void Bind(ViewModel& vm) override {
        // Both patterns put the gain in green after the base value. With F2 a base of 1.5 and a
        // gain of 0.25 read as 1.50 and + 0.25.
        constexpr const char* kWhole = "{0} <color=green>+ {1}</color>";
        constexpr const char* kFraction = "{0:F2} <color=green>+ {1:F2}</color>";
        // The details and the hint take turns: true shows tTrainNodeInfo, false shows tHint.
        BindState(vm.showTrainNodeInfo, {{true, tTrainNodeInfo}, {false, tHint}});
        BindImage(vm.portraitPath, imgPortait);
        BindImage(vm.qualityPath, imgQuality);
        BindText(vm.characterName, txtCharacterName);
        BindAttribute(vm.atb1, imgAtb1Icon, txtAtb1Value, kWhole);
        BindAttribute(vm.atb2, imgAtb2Icon, txtAtb2Value, kFraction);
        BindAttribute(vm.atb3, imgAtb3Icon, txtAtb3Value, kFraction);
        BindText(vm.skillName, txtSkillName);
        BindText(vm.skillDesc, txtSkillDesc);
        BindClick(btnClose, &ViewModel::OnBtnCloseEvent);
    }

    template <class T>
    void BindAttribute(ViewModel::Attribute<T>& attribute, Handle<ImageEx> icon, Handle<Text> label,
                       const char* pattern) {
        // One label depends on two properties, so the value passed in is ignored and both are read
        // afresh, whichever changed. The callback outlives this call: label and pattern are
        // captured by value, attribute by reference because it lives in the view model.
        const auto rewrite = [&attribute, label, pattern](T) {
            label->text = FormatPattern(pattern, attribute.baseValue.Value(), attribute.addValue.Value());
        };
        BindImage(attribute.iconPath, icon);
        OnChange(attribute.baseValue, rewrite);
        OnChange(attribute.addValue, rewrite);
    }

    void OnEnter() override { Transform().FillParent(); }
};
RR_REGISTER_VIEW(UIPlayTrainPanelView, "UIPlay/UIPlayTrainPanel");

class UIPlayTrainNodeView final : public UISubPanelOf<UIPlayTrainNodeViewModel> {
public:
    Required<RectTransform> tFocus;
    Required<ImageEx> imgQuality, imgPortrait;
    Required<Button> btnMergeBtn, btnDeleteBtn, btnNode;
    RR_FIELDS(tFocus, imgQuality, imgPortrait, btnMergeBtn, btnDeleteBtn, btnNode)

private:
    void Bind(ViewModel& vm) override {
        // The delete button comes and goes with the focus mark, so a unit has to be selected
        // before it can be removed. The merge button follows canMerge alone and needs no
        // selection.
        BindActive(vm.isSelected, tFocus, btnDeleteBtn);
        BindActive(vm.canMerge, btnMergeBtn);
        BindImage(vm.qualityPath, imgQuality);
        BindImage(vm.portraitPath, imgPortrait);
        BindClick(btnMergeBtn, &ViewModel::OnBtnMergeBtnEvent);
        BindClick(btnDeleteBtn, &ViewModel::OnBtnDeleteBtnEvent);
        BindClick(btnNode, &ViewModel::OnBtnNodeEvent);
    }
};
RR_REGISTER_VIEW(UIPlayTrainNodeView, "UIPlay/UIPlayTrainNode");

// Has nothing to bind: its look comes from the template alone.
class UIPlayTrainNodeEmptyView final : public UISubPanelOf<UIPlayTrainNodeEmptyViewModel> {};
RR_REGISTER_VIEW(UIPlayTrainNodeEmptyView, "UIPlay/UIPlayTrainNodeEmpty");

class UIPlayTrainSkillButtonView final : public UISubPanelOf<UIPlayTrainSkillButtonViewModel> {
public:
    Required<RectTransform> tFocus;
    Required<ImageEx> imgSkillIcon;
    Required<Button> btnSkill;
    RR_FIELDS(tFocus, imgSkillIcon, btnSkill)

private:
    void Bind(ViewModel& vm) override {
        BindActive(vm.isSelected, tFocus);
        BindImage(vm.skillIconPath, imgSkillIcon);
        BindClick(btnSkill, &ViewModel::OnBtnSkillEvent);
    }
};
RR_REGISTER_VIEW(UIPlayTrainSkillButtonView, "UIPlay/UIPlayTrainSkillButton");

}  // namespace rr
