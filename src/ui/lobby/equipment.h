// A tab that holds nothing but the menu bar. No button leads to it.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

class UIEquipmentView;

class UIEquipmentViewModel final : public ViewModelBase {
public:
    void OnEnterGUI() override;
};

}  // namespace rr
