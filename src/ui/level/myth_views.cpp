/*
 * Ties the widgets of the mythic unit panel and of its three kinds of repeated element to their
 * view models. Bind makes the connections in both directions: properties flow out to texts, images
 * and visibility, and clicks flow back as calls of view model methods. The views hold no state and
 * decide nothing, so a change in what is shown belongs in the view model. The registration after
 * each class gives the path that goes with the view.
 */
#include "ui/framework/view.h"
#include "ui/level/myth_screen.h"

namespace rr {

class UIMythView final : public UIPanelOf<UIMythViewModel> {
public:
    Required<Text> txtCharacterName, txtProgress;
    Required<Image> imgCollectSelected, imgPortrait;
    Required<RectTransform> tDetails, tNoneOwned;
    Required<Button> btnSummon, btnCollect, btnBackground, btnClose;
    RR_FIELDS(txtCharacterName, txtProgress, imgCollectSelected, imgPortrait, tDetails, tNoneOwned, btnSummon,
              btnCollect, btnBackground, btnClose)

private:
    void Bind(ViewModel& vm) override {
        // One flag chooses between two branches: the details while the player owns a mythic unit,
        // the notice in their place otherwise.
        BindState(vm.ownsAny, {{true, tDetails}, {false, tNoneOwned}});
        BindText(vm.characterName, txtCharacterName);
        BindActive(vm.isCollected, imgCollectSelected);
        BindText(vm.progressText, txtProgress);
        BindImage(vm.portrait, imgPortrait);
        // The button itself is switched on and off, so without permission to summon there is
        // nothing to click.
        BindActive(vm.showSummonBtn, btnSummon);
        BindClick(btnSummon, &ViewModel::OnBtnSummonEvent);
        BindClick(btnCollect, &ViewModel::OnBtnCollectEvent);
        // A click on the background closes the panel just as the close button does.
        BindClick(btnBackground, &ViewModel::OnBtnCloseEvent);
        BindClick(btnClose, &ViewModel::OnBtnCloseEvent);
    }
};
RR_REGISTER_VIEW(UIMythView, "UIMyth/UIMyth");

class UIMythLeftInfoView final : public UISubPanelOf<UIMythLeftInfoViewModel> {
public:
    Required<RectTransform> tSelected;
    Required<Image> imgPortrait, imgCollect;
    Required<Text> txtProgress;
    Required<Button> btnSelect;
    RR_FIELDS(tSelected, imgPortrait, imgCollect, txtProgress, btnSelect)

private:
    void Bind(ViewModel& vm) override {
        BindActive(vm.isSelected, tSelected);
        BindImage(vm.portrait, imgPortrait);
        BindActive(vm.isCollected, imgCollect);
        BindText(vm.progressText, txtProgress);
        BindClick(btnSelect, &ViewModel::OnBtnSelectEvent);
    }
};
RR_REGISTER_VIEW(UIMythLeftInfoView, "UIMyth/UIMythLeftInfo");

class UIMythCompositeItemView final : public UISubPanelOf<UIMythCompositeItemViewModel> {
public:
    Required<Image> imgPortrait, imgQuality;
    Required<RectTransform> tHaveAlready, tNotHaveYet;
    RR_FIELDS(imgPortrait, imgQuality, tHaveAlready, tNotHaveYet)

private:
    void Bind(ViewModel& vm) override {
        BindImage(vm.portrait, imgPortrait);
        BindImage(vm.qualityTex, imgQuality);
        // The two marks follow separate properties, and nothing here keeps them opposite, so the
        // view model has to set both.
        BindActive(vm.alreadyHave, tHaveAlready);
        BindActive(vm.notHave, tNotHaveYet);
    }
};
RR_REGISTER_VIEW(UIMythCompositeItemView, "UIMyth/UIMythCompositeItem");

class UIMythSkillIconView final : public UISubPanelOf<UIMythSkillIconViewModel> {
public:
    Required<Image> imgSkillIcon;
    Required<RectTransform> tLock;
    Required<Button> btnSkillIcon;
    RR_FIELDS(imgSkillIcon, tLock, btnSkillIcon)

private:
    void Bind(ViewModel& vm) override {
        BindImage(vm.skillIcon, imgSkillIcon);
        // The lock lies over the icon as a mark of its own; the click below stays bound for a
        // locked skill too.
        BindActive(vm.isLocked, tLock);
        BindClick(btnSkillIcon, &ViewModel::OnBtnSkillIconEvent);
    }
};
RR_REGISTER_VIEW(UIMythSkillIconView, "UIMyth/UIMythSkillIcon");

}  // namespace rr
