/*
 * Binds the widgets of the main level screen to its view model and sends button clicks back to it.
 * Apart from plain bindings it owns one piece of behaviour, the pulse of the buy button, which
 * follows the colour of the price. The pulse is looked up in OnEnter and let go in OnExit, and
 * SetBuyPulse does nothing outside that time.
 */
#include "presentation/tweens/widget_tweens.h"
#include "ui/framework/view.h"
#include "ui/level/play/play_screen.h"

namespace rr {

class UIPlayView final : public UIPanelOf<UIPlayViewModel> {
public:
    Required<Text> txtGold, txtLevelTime, txtPlayerLevel, txtTips1, txtTips2, txtLevelName, txtRequiredGold,
        txtSpeedPct, txtCarriageCount;
    Required<Image> imgProgress, tips1, tips2, imgOpenTrainPanelDown, imgOpenTrainPanelUp;
    Required<RectTransform> chaOptionPanel, skillInfoList;
    Required<Button> btnBuyCharacter, btnLevelPause, btnExit, btnSkillInfoOpen, btnSkipBuy, btnMyth, btnOpenTrainPanel;
    // Repeats all the widgets declared above, so the two lists have to change together.
    RR_FIELDS(txtGold, txtLevelTime, txtPlayerLevel, txtTips1, txtTips2, txtLevelName, txtRequiredGold, txtSpeedPct,
              txtCarriageCount, imgProgress, tips1, tips2, imgOpenTrainPanelDown, imgOpenTrainPanelUp, chaOptionPanel,
              skillInfoList, btnBuyCharacter, btnLevelPause, btnExit, btnSkillInfoOpen, btnSkipBuy, btnMyth,
              btnOpenTrainPanel)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.txtGold, txtGold);
        // The progress is already a fraction and fills the bar without conversion.
        BindField(vm.awardProgress, imgProgress, &Image::fillAmount);
        BindText(vm.txtLevelTime, txtLevelTime);
        BindText(vm.txtPlayerLevel, txtPlayerLevel);
        BindActive(vm.showTips1, tips1);
        BindActive(vm.showTips2, tips2);
        BindText(vm.txtTips1, txtTips1);
        BindText(vm.txtTips2, txtTips2);
        BindText(vm.levelName, txtLevelName);
        BindText(vm.requiredGold, txtRequiredGold);
        BindActive(vm.showSkillInfos, skillInfoList);
        BindText(vm.speedPctText, txtSpeedPct);
        BindField(vm.speedPctColor, txtSpeedPct, &Text::color);
        BindText(vm.carriageCountText, txtCarriageCount);
        // The offers and the buy button exclude each other, so no second purchase can be started
        // from the button while offers are shown.
        BindState(vm.showChaOption, {{true, chaOptionPanel}, {false, btnBuyCharacter->Transform()}});
        // The down picture stands for an open train panel, the up picture for a closed one.
        BindState(vm.showTrainPanel,
                  {{true, imgOpenTrainPanelDown->Transform()}, {false, imgOpenTrainPanelUp->Transform()}});
        OnChange(vm.requiredGoldColor, [this](const Color& color) {
            txtRequiredGold->color = color;
            // White is the signal that the price can be paid, so the colour also decides the
            // pulse. The comparison is with the exact constant: any other colour, red included,
            // stops it.
            SetBuyPulse(color == ViewModel::kWhite);
        });

        BindClick(btnBuyCharacter, &ViewModel::OnBtnBuyCharacterEvent);
        BindClick(btnLevelPause, &ViewModel::OnBtnLevelPauseEvent);
        BindClick(btnExit, &ViewModel::OnBtnExitEvent);
        BindClick(btnSkillInfoOpen, &ViewModel::OnBtnSkillInfoOpenEvent);
        BindClick(btnSkipBuy, &ViewModel::OnBtnSkipBuyEvent);
        BindClick(btnMyth, &ViewModel::OnBtnMythEvent);
        BindClick(btnOpenTrainPanel, &ViewModel::OnBtnOpenTrainPanelEvent);
    }

    void OnEnter() override {
        buyPulse_ = btnBuyCharacter->Object().Get<TweenScale>();
        // Starts from rest, whatever state the template gave the tween.
        SetBuyPulse(false);
    }

    // After this a late colour change still tints the price but finds no tween to play.
    void OnExit() override { buyPulse_.Reset(); }

    // Stopped, a pulse leaves the button at the size it had reached.
    void SetBuyPulse(bool on) {
        // Empty before OnEnter and after OnExit, when the colour binding may still call this.
        if (!buyPulse_) return;
        if (on) return buyPulse_->PlayForward();
        if (buyPulse_->IsEnabled()) buyPulse_->SetEnabled(false);
    }

    Handle<TweenScale> buyPulse_;
};
RR_REGISTER_VIEW(UIPlayView, "UIPlay/UIPlay");

}  // namespace rr
