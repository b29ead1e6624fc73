/*
 * Runs the shop panel, from stocking the shelves on entry to closing after a choice. Entering
 * pauses the level and asks for up to three goods; a slot is added when its icon has loaded. A tap
 * travels from the item's view to its view model, on to the parent shop by goods ID, and from
 * there to LevelGoods::Buy, after which the panel closes. Pausing and resuming use the same flag
 * and must stay paired between entry and exit.
 */
#include "ui/level/shop/shop_screen.h"

#include "engine/core/log.h"
#include "level/level_goods_manager.h"
#include "level/level_manager.h"
#include "tables/rows/shop_rows.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/level/level_texts.h"
#include "ui/level/running_level.h"
#include "ui/level/shop/level_goods.h"

namespace rr {

void UILevelShopViewModel::OnEnterGUI() {
    // Restocking comes before RefreshSubVMs, so that goods of newly arrived units can already be
    // among those offered.
    LevelGoods::Restock();
    RunningLevel::Pause(PauseFlag::LevelEvent);
    txtLockGold = std::to_string(LevelGoodsManager::Instance()->lockGold);
    txtRefreshGold = std::to_string(LevelGoodsManager::Instance()->refreshGold);
    availableBuy.ChangeValue(false);
    availableLock = true;
    availableRefresh = true;
    RefreshSubVMs();
}

void UILevelShopViewModel::OnExitGUI() {
    RunningLevel::Resume(PauseFlag::LevelEvent);
    // The level manager may be gone by the time the panel closes, hence the test. The count goes
    // down on every exit, whether or not something was bought.
    if (LevelManager* level = LevelManager::Instance()) level->SetOpenShopCount(level->OpenShopCount() - 1);
    RemoveSubVMs();
}

void UILevelShopViewModel::RemoveSubVMs() {
    // Raising the number makes icons that are still loading for the cleared slots count as
    // outdated.
    ++display_;
    ClearSubViewModel<UILevelShopItemViewModel>(UILevelShopItemViewModel::kTag);
}

void UILevelShopViewModel::RefreshSubVMs() {
    constexpr int kShown = 3;
    RemoveSubVMs();
    const LevelGoodsManager::Goods& shelves = LevelGoodsManager::Instance()->availableGoods;
    // With fewer than three goods there is nothing to choose, so the whole shelf is shown,
    // whatever the weights; from three on, the weights decide. Both branches yield a list of the
    // loop's own, so the loop does not depend on the shelf staying unchanged.
    for (const ExcelLevelGoods* goods : shelves.size() < kShown ? shelves : LevelGoods::Draw(kShown)) {
        const auto addSlot = [this, goods, display = display_](std::shared_ptr<Sprite> icon) {
            // Suppose the loads began at display 4 and the player refreshes: display_ is then 5,
            // and an icon still under way for 4 is dropped instead of adding a fourth slot. Slots
            // stand in the order in which their icons arrive.
            if (display != display_) return;
            AddSubViewModel<UILevelShopItemViewModel>(UILevelShopItemViewModel::kTag)->InitItem(*goods, icon);
        };
        UISystem::LoadSpriteFunc(Pictures::Icon(goods->icon), Weak(addSlot));
    }
}

void UILevelShopViewModel::OnBuy(int goodsID) {
    const ExcelLevelGoods* goods = ExcelLevelGoods::Find(goodsID);
    // An unknown ID leaves the shop open, with nothing bought.
    if (!goods) return;
    LevelGoods::Buy(*goods);
    OnBtnBackEvent();
}

void UILevelShopViewModel::OnBtnBackEvent() { UISystem::uiKit->CloseUI<UILevelShopView>(); }

void UILevelShopItemViewModel::InitItem(const ExcelLevelGoods& goods, std::shared_ptr<Sprite> icon) {
    // The ID and price are set before the checks, so a slot that fails one of them still shows its
    // price and can be tapped.
    itemID = goods.id;
    txtPrice = std::to_string(goods.price);
    if (goods.effects.empty()) return LogError("Count of ExcelEntryList is {}", goods.effects.size());
    if (!ExcelEntryList::Find(goods.effects[0])) return LogError("Fail to find ExcelEntryList: {}", goods.effects[0]);

    showSkillIcon = true;
    skillIconSprite = std::move(icon);
    const auto name = MultilineText(goods.nameID), text = MultilineText(goods.description);
    // Name and description are written together or not at all.
    if (!name || !text) return;
    txtName = *name;
    description = *text;
}

void UILevelShopItemViewModel::OnBtnSelectEvent() {
    // Passes the ID alone; the shop looks up the row again, which gives Buy the table's own row.
    if (auto* shop = Parent<UILevelShopViewModel>()) shop->OnBuy(itemID);
}

class UILevelShopView final : public UIPanelOf<UILevelShopViewModel> {
public:
    Required<Button> btnBack, btnLock, btnRefresh, btnBuy;
    Required<Text> txtLockGold, txtRefreshGold;
    RR_FIELDS(btnBack, btnLock, btnRefresh, btnBuy, txtLockGold, txtRefreshGold)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.txtLockGold, txtLockGold);
        BindText(vm.txtRefreshGold, txtRefreshGold);
        BindField(vm.availableLock, btnLock, &Button::interactable);
        BindField(vm.availableRefresh, btnRefresh, &Button::interactable);
        BindField(vm.availableBuy, btnBuy, &Button::interactable);
        BindClick(btnBack, &ViewModel::OnBtnBackEvent);
        BindClick(btnLock, &ViewModel::OnBtnLockEvent);
        BindClick(btnRefresh, &ViewModel::OnBtnRefreshEvent);
        BindClick(btnBuy, &ViewModel::OnBtnBuyEvent);
    }
};
RR_REGISTER_VIEW(UILevelShopView, "UILevelShop/UILevelShop");

class UILevelShopItemView final : public UISubPanelOf<UILevelShopItemViewModel> {
public:
    Required<Button> btnSelect;
    Required<Text> txtName, txtDescription, txtBuyGold;
    Required<Image> imgSkillIcon, imgCharacter, imgLocked;
    Required<RectTransform> focus;
    RR_FIELDS(btnSelect, txtName, txtDescription, txtBuyGold, imgSkillIcon, imgCharacter, imgLocked, focus)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.txtName, txtName);
        BindText(vm.description, txtDescription);
        BindText(vm.txtPrice, txtBuyGold);
        BindImage(vm.skillIconSprite, imgSkillIcon);
        // InitItem turns this on after its checks, just before it hands over the sprite.
        BindActive(vm.showSkillIcon, imgSkillIcon);
        BindImage(vm.characterSprite, imgCharacter);
        BindActive(vm.showCharacter, imgCharacter);
        BindActive(vm.focus, focus);
        BindActive(vm.locked, imgLocked);
        BindClick(btnSelect, &ViewModel::OnBtnSelectEvent);
    }
};
RR_REGISTER_VIEW(UILevelShopItemView, "UILevelShop/UILevelShopItem");

}  // namespace rr
