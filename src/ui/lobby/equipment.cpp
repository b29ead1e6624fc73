/*
 * Puts the lobby's menu bar on an otherwise bare panel and tells the bar which view it belongs to.
 */
#include "ui/lobby/equipment.h"

#include "ui/framework/view.h"
#include "ui/lobby/lobby_bars.h"

namespace rr {

class UIEquipmentView final : public UIPanelOf<UIEquipmentViewModel> {};
RR_REGISTER_VIEW(UIEquipmentView, "UIEquipment/UIEquipment");

void UIEquipmentViewModel::OnEnterGUI() {
    AddSubViewModel<UILobbyMenusViewModel>(UILobbyMenusViewModel::kTag)->parentType = TypeName<UIEquipmentView>();
}

}  // namespace rr
