/*
 * Shows one unit in full: its pictures, level, item progress, attributes and the one offer that
 * fits its state. Bind splits the work into BindUnit for what the unit is and BindOffers for what
 * can be bought, then ties the buttons to the view model. Pictures and plain texts follow a single
 * property each, while progress and attributes are recomputed together because their texts combine
 * several.
 */
#include "progress/alert_callback_register.h"
#include "ui/framework/view.h"
#include "ui/lobby/roster/unit_details.h"

namespace rr {
namespace {

// Turns the integer thousandths in which cooldown and range are held into the units shown.
constexpr double kThousandth = 0.001;

// A value of 120 with a gain of 15 reads "120" followed by a yellow "+15"; with no gain the suffix
// is left out altogether.
std::string WholeText(int64_t value, int64_t gain) {
    return FormatPattern(gain == 0 ? "{0}" : "{0}<color=yellow>+{1}</color>", value, gain);
}

// Any gain shows, however small: one of 0.03 reads "+0.0".
std::string ThousandthsText(int64_t value, int64_t gain) {
    // The test is on the raw integer, before scaling and rounding. A value of 1500 with a gain of
    // 300 reads "1.5" and a yellow "+0.3".
    return FormatPattern(gain == 0 ? "{0:F1}" : "{0:F1}<color=yellow>+{1:F1}</color>",
                         static_cast<double>(value) * kThousandth, static_cast<double>(gain) * kThousandth);
}

}  // namespace

class UIChaBuildingDetailView final : public UIPanelOf<UIChaBuildingDetailViewModel> {
public:
    Required<Button> btnClose, btnBgClose, btnLevelUp, btnUnlock, btnCollect;
    Required<ImageEx> imgBtnLevelUp, imgBtnUnlock, imgPortrait, imgQuality, imgMaterial;
    Required<Image> imgCollected;
    Required<Text> txtChaName, txtLevel, txtProgress, txtAtkValue, txtCDTime, txtAtkRangeValue;
    Required<Text> txtLevelUpGold, txtUnlockDiamond, txtUnlockText;
    Required<Slider> sliderProgress;
    Required<AlertCircle> acArrow;
    RR_FIELDS(btnClose, btnBgClose, btnLevelUp, btnUnlock, btnCollect, imgBtnLevelUp, imgBtnUnlock, imgPortrait,
              imgQuality, imgMaterial, imgCollected, txtChaName, txtLevel, txtProgress, txtAtkValue, txtCDTime,
              txtAtkRangeValue, txtLevelUpGold, txtUnlockDiamond, txtUnlockText, sliderProgress, acArrow)

private:
    void Bind(ViewModel& vm) override {
        BindUnit(vm);
        BindOffers(vm);
        // OnEnter updates this same path, so the two must be built from the same id for the arrow
        // to be refreshed when the panel opens.
        BindBadge(acArrow, AlertPaths::Role(vm.id));
        BindClick(btnClose, &ViewModel::OnBtnCloseEvent);
        BindClick(btnBgClose, &ViewModel::OnBtnBgCloseEvent);
        BindClick(btnLevelUp, &ViewModel::OnBtnLevelUpEvent);
        BindClick(btnUnlock, &ViewModel::OnBtnUnlockEvent);
        BindClick(btnCollect, &ViewModel::OnBtnCollectEvent);
    }

    void OnEnter() override { AlertCircleSystem::Instance()->Update(AlertPaths::Role(BindContext()->id)); }

    void BindUnit(ViewModel& vm) {
        BindImage(vm.portraitPath, imgPortrait);
        BindImage(vm.qualityPath, imgQuality);
        BindImage(vm.materialPath, imgMaterial);
        BindText(vm.chaName, txtChaName);
        BindText(vm.level, txtLevel, "Lv.{0}");
        BindActive(vm.isMyth, btnCollect);
        BindActive(vm.isCollected, imgCollected);
        // One handler serves all eight properties: a text such as the attack needs the current
        // value, the next value and the state of the materials at once. A property newly read by
        // ShowProgress or ShowAttributes belongs in this list too, or its changes won't reach the
        // screen.
        OnAnyChange(
            [this, &vm] {
                ShowProgress(vm);
                ShowAttributes(vm);
            },
            vm.itemCount, vm.requireItemCount, vm.attack, vm.cdTime, vm.atkRange, vm.nextAttack, vm.nextCDTime,
            vm.nextAtkRange);
    }

    void BindOffers(ViewModel& vm) {
        // The level-up button, the unlock button and the unlock text are alternatives, one to a
        // state. MaxLevel is listed with no control because nothing is left to offer.
        BindState(vm.state, {{RoleState::Owned, btnLevelUp->Transform()},
                             {RoleState::ToPurchase, btnUnlock->Transform()},
                             {RoleState::Locked, txtUnlockText->Transform()},
                             {RoleState::MaxLevel, {}}});
        BindEnabled(vm.canLevelUp, btnLevelUp, imgBtnLevelUp);
        BindEnabled(vm.canUnlock, btnUnlock, imgBtnUnlock);
        BindText(vm.levelUpGold, txtLevelUpGold);
        BindField(vm.levelUpGoldColor, txtLevelUpGold, &Text::color);
        BindText(vm.unlockDiamond, txtUnlockDiamond);
        BindField(vm.unlockDiamondColor, txtUnlockDiamond, &Text::color);
        BindText(vm.unlockText, txtUnlockText);
    }

    // Disabling a button stops its clicks, and its picture is grayed separately. The handles are
    // captured by value because the handler runs after this call has returned.
    void BindEnabled(BindableProperty<bool>& property, Handle<Button> button, Handle<ImageEx> face) {
        OnChange(property, [button, face](bool enabled) {
            button->interactable = enabled;
            face->SetGray(!enabled);
        });
    }

    void ShowProgress(const ViewModel& vm) const {
        const int held = vm.itemCount.Value();
        const int needed = vm.requireItemCount.Value();
        // With the materials complete the bar is full and the text is "MAX", whatever the counts
        // are. Otherwise 3 held of 10 needed reads "3/10".
        sliderProgress->value = vm.HasMaterials() ? 1 : Share(held, needed);
        txtProgress->text = vm.HasMaterials() ? "MAX" : FormatPattern("{0}/{1}", held, needed);
    }

    // The next level's gains show once the materials for it are there.
    void ShowAttributes(const ViewModel& vm) const {
        // Without the materials the gain is 0, which makes WholeText and ThousandthsText drop the
        // yellow part.
        const auto gain = [&](const auto& now, const auto& next) {
            return vm.HasMaterials() ? next.Value() - now.Value() : 0;
        };
        txtAtkValue->text = WholeText(vm.attack.Value(), gain(vm.attack, vm.nextAttack));
        txtCDTime->text = ThousandthsText(vm.cdTime.Value(), gain(vm.cdTime, vm.nextCDTime));
        txtAtkRangeValue->text = ThousandthsText(vm.atkRange.Value(), gain(vm.atkRange, vm.nextAtkRange));
    }
};
RR_REGISTER_VIEW(UIChaBuildingDetailView, "UIChaBuilding/UIChaBuildingDetail");

}  // namespace rr
