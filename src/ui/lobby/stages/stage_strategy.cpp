/*
 * Fills the stage pop-up with enemy figures and item icons. The opener sets the two id lists
 * first; on entry the view model copies the enemies into a bindable list, whose handlers in the
 * view make and remove the figures, and adds an icon for each item. Leaving empties both again.
 */
#include "ui/lobby/stages/stage_strategy.h"

#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/widgets/gui_character_utils.h"
#include "ui/widgets/prop_item.h"

namespace rr {
namespace {

constexpr float kItemScale = 0.7f;

}  // namespace

void UILobbyLevelStrategyViewModel::OnEnterGUI() {
    // What an earlier opening left must go first, or its enemies would stand beside the new ones.
    enemyIDs.Clear();
    for (const int id : passEnemyIDs) enemyIDs.Add(id);
    for (const int id : itemIDs) AddSubViewModel<UIPropItemViewModel>(kTagPropItem)->Show(id, 1, kItemScale);
}

void UILobbyLevelStrategyViewModel::OnExitGUI() {
    enemyIDs.Clear();
    ClearSubViewModel<UIPropItemViewModel>(kTagPropItem);
}

void UILobbyLevelStrategyViewModel::OnBtnCloseEvent() const { UISystem::uiKit->CloseUI<UILobbyLevelStrategyView>(); }

class UILobbyLevelStrategyView final : public UISubPanelOf<UILobbyLevelStrategyViewModel> {
public:
    Required<Button> btnBgClose, btnClose;
    Required<RectTransform> tEnemyRoots;
    Required<RectTransform> enemySlot;  // copied for each figure, so that their order does not depend on their loading
    RR_FIELDS(btnBgClose, btnClose, tEnemyRoots, enemySlot)

private:
    void Bind(ViewModel& vm) override {
        vm.enemyIDs.OnAdd = Weak([this](int, int id) { AddFigure(id); });
        vm.enemyIDs.OnRemove = Weak([this](int, int index) { RemoveFigure(index); });
        BindClick(btnBgClose, &ViewModel::OnBtnCloseEvent);
        BindClick(btnClose, &ViewModel::OnBtnCloseEvent);
    }

    void AddFigure(int id) {
        SceneObject& slot = enemySlot->Object().Clone(&tEnemyRoots->Object());
        slot.SetActive(true);
        // Slots are appended in the order of enemyIDs, so a slot's place in this vector matches
        // its id's place in that list, even when an id occurs twice.
        slots_.emplace_back(slot);
        GUICharacterUtils::LoadGUICharacter(id, *RectOf(slot));
    }

    // Removing index 1 of three moves the third slot to index 1, in step with the list of ids. The
    // object is destroyed before its handle is erased, since the handle is what leads to it; an
    // index out of range throws.
    void RemoveFigure(int index) {
        slots_.at(index)->Destroy();
        slots_.erase(slots_.begin() + index);
    }

    std::vector<Handle<SceneObject>> slots_;
};
RR_REGISTER_VIEW(UILobbyLevelStrategyView, "UILobby/UILobbyLevelStrategy");

}  // namespace rr
