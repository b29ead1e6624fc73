// The choice of up to three goods that the player gets for each level gained. Tapping one takes it and closes the shop;
// the level stands still meanwhile. Prices are shown, but nothing costs gold.
#pragma once

#include "ui/widgets/pictures.h"

namespace rr {

class UILevelShopView;
struct ExcelLevelGoods;

class UILevelShopItemViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "Item";

    int itemID = 0;  // LevelGoods row
    BindableProperty<std::string> txtPrice;
    BindableProperty<std::string> txtName;
    BindableProperty<std::string> description;
    BindableProperty<bool> showSkillIcon;
    BindableSprite skillIconSprite;

    // Nothing turns these on.
    BindableProperty<bool> showCharacter;
    BindableSprite characterSprite;
    BindableProperty<bool> focus;
    BindableProperty<bool> locked;

    void InitItem(const ExcelLevelGoods& goods, std::shared_ptr<Sprite> icon);
    void OnBtnSelectEvent();
};

class UILevelShopViewModel final : public ViewModelBase {
public:
    BindableProperty<std::string> txtLockGold;
    BindableProperty<std::string> txtRefreshGold;
    BindableProperty<bool> availableBuy;
    BindableProperty<bool> availableRefresh;
    BindableProperty<bool> availableLock;

    void OnEnterGUI() override;
    void OnExitGUI() override;

    void OnBuy(int goodsID);
    void OnBtnBackEvent();
    void OnBtnRefreshEvent() { RefreshSubVMs(); }
    // Goods can be neither locked nor selected for later, so the template hides both buttons.
    void OnBtnLockEvent() {}
    void OnBtnBuyEvent() {}

private:
    void RefreshSubVMs();
    void RemoveSubVMs();

    int display_ = 0;  // counts the clearings, so that an icon knows when it comes too late
};

}  // namespace rr
