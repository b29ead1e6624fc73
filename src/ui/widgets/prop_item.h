// The icon of one item of the item table, with its count and a description that opens when it is tapped.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

class UIPropItemViewModel final : public ViewModelBase {
public:
    enum class ItemType { None, Res, Character, Relics };

    BindableProperty<ItemType> type;
    BindableProperty<float> scale;
    BindableProperty<std::string> iconPath;
    BindableProperty<std::string> qualityPath;
    BindableProperty<int> itemCount;  // 1 or less hides the number for good
    BindableProperty<bool> showItemDesc;
    BindableProperty<std::string> itemDesc;

    int ItemID() const { return itemID_; }
    // An id without a row leaves the icon as it is.
    void SetItemID(int id);
    // What a screen does with an icon that it has just added.
    void Show(int id, int count, float iconScale);

    void OnBtnResItemEvent() { showItemDesc.ChangeValue(true); }

private:
    int itemID_ = 0;
};

// A slot without an item.
class UIPropItemEmptyViewModel final : public ViewModelBase {};

}  // namespace rr
