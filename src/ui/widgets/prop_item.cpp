/*
 * Turns an item id into what a tile shows: frame, icon, count and description. The view model
 * reads the item's row and sets properties, which the view binds to its widgets. The name label is
 * a part of its own that reads the item from the view on the same object.
 */
#include "ui/widgets/prop_item.h"

#include "tables/localization_manager.h"
#include "tables/rows/item_rows.h"
#include "ui/framework/view.h"
#include "ui/widgets/pictures.h"

namespace rr {

// The same id again changes nothing, so an open description stays open. An id without a row is
// remembered too, but the pictures and text of the item before it stay.
void UIPropItemViewModel::SetItemID(int id) {
    if (std::exchange(itemID_, id) == id) return;
    const ExcelItemList* item = ExcelItemList::Find(id);
    if (!item) return;
    // The bubble would otherwise stay open and switch to the new item's text.
    showItemDesc.ChangeValue(false);
    type = ItemType{item->itemTypeID};
    iconPath = Pictures::ItemIcon(item->icon);
    // The quality is padded to two digits: 3 gives Frame_ItemFrame01_Color_03.png.
    qualityPath =
        FormatPattern("Assets/Bundles/Textures/Icons/ItemFrames/Frame_ItemFrame01_Color_{0:D2}.png", item->quality);
    itemDesc = LocalizationManager::TryGetTextInUI(item->descript).value_or("");
}

// The count and scale are set even when the id is the same or has no row.
void UIPropItemViewModel::Show(int id, int count, float iconScale) {
    SetItemID(id);
    itemCount = count;
    scale = iconScale;
}

class UIPropItemView final : public UISubPanelOf<UIPropItemViewModel> {
public:
    Required<ImageEx> imgFrame, imgItemIcon;
    Required<RectTransform> tRoot, tTypeRes, tResItemBubble;
    Required<Text> txtResCount, txtItemDesc;
    Required<Button> btnResItem;
    RR_FIELDS(imgFrame, imgItemIcon, tRoot, tTypeRes, tResItemBubble, txtResCount, txtItemDesc, btnResItem)

private:
    void Bind(ViewModel& vm) override {
        BindImage(vm.qualityPath, imgFrame);
        BindImage(vm.iconPath, imgItemIcon);
        BindScale(vm.scale, tRoot);
        BindState(vm.type, {{ViewModel::ItemType::None, {}}, {ViewModel::ItemType::Res, tTypeRes}});
        OnChange(vm.itemCount, [this](int count) {
            txtResCount->text = std::to_string(count);
            if (count <= 1) txtResCount->SetActive(false);
        });
        BindText(vm.itemDesc, txtItemDesc);
        BindActive(vm.showItemDesc, tResItemBubble);
        BindClick(btnResItem, &ViewModel::OnBtnResItemEvent);
    }
};
RR_REGISTER_PART(UIPropItemView);

// Beside the icon on a tile that names its item: the label follows the icon's item.
class UIPropItemName final : public Part {
public:
    Required<Text> label;
    RR_FIELDS(label)

private:
    // Compares ids in each update, as the icon's view model may be bound late or be given another
    // item.
    void OnUpdate() override {
        const auto* icon = Object().Get<UIPropItemView>();
        const UIPropItemViewModel* item = icon ? icon->BindContext() : nullptr;
        if (!item || item->ItemID() == shown_) return;
        // Noted before the lookup, so that an id without a row is looked up once and not in every
        // frame. The label then keeps its text.
        shown_ = item->ItemID();
        if (const ExcelItemList* row = ExcelItemList::Find(shown_)) {
            label->text = LocalizationManager::TryGetTextInUI(row->nameID).value_or("");
        }
    }

    // Starts at 0, so an item id of 0 is never looked up before another has been shown.
    int shown_ = 0;
};
RR_REGISTER_PART(UIPropItemName);

class UIPropItemEmptyView final : public UISubPanelOf<UIPropItemEmptyViewModel> {};
RR_REGISTER_PART(UIPropItemEmptyView);

}  // namespace rr
